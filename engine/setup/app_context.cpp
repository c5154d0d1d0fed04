/*
 * Brings up the data folder, settings and preferences, and announces closing once.
 */
#include "engine/setup/app_context.h"

#include <string>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

namespace engine {

void AppContext::open(const std::optional<std::filesystem::path>& dataDir) {
  // Without a folder, settings take their defaults and preferences still get created.
  dataFolder_ = DataFolder::resolve(dataDir, logRecord);
  if (dataFolder_) {
    if (size_t removed = removeStaleTemporaryFiles(*dataFolder_)) {
      logInfo("data", "Removed " + std::to_string(removed) +
                          " temporary file(s) that interrupted writes left in " +
                          dataFolder_->string());
    }
  }
  settings_ =
      dataFolder_ ? loadSettings(*dataFolder_ / Settings::kFileName, logRecord) : Settings{};
  // This replaces any object preferences() made earlier, so references to it must be fetched after
  // open().
  preferences_ = std::make_unique<Preferences>(dataFolder_, logRecord);
}

void AppContext::notifyClosing() {
  if (closing_) return;
  // Set before raising, so a handler that calls back in returns at once.
  closing_ = true;
  aboutToClose_.raise();
}

Preferences& AppContext::preferences() {
  if (!preferences_) preferences_ = std::make_unique<Preferences>(dataFolder_, logRecord);
  return *preferences_;
}

}  // namespace engine
