#include "engine/setup/app_context.h"

#include "engine/core/log.h"
#include "engine/io/data_folder.h"

namespace engine {

void AppContext::open(const std::optional<std::filesystem::path>& dataDir) {
  dataFolder_ = DataFolder::resolve(dataDir, logRecord);
  settings_ = loadSettings(dataFolder_ / Settings::kFileName, logRecord);
  preferences_ = std::make_unique<Preferences>(dataFolder_, logRecord);
}

Preferences& AppContext::preferences() {
  if (!preferences_) preferences_ = std::make_unique<Preferences>(dataFolder_, logRecord);
  return *preferences_;
}

}  // namespace engine
