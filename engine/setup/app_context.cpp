#include "engine/setup/app_context.h"

#include "engine/core/log.h"
#include "engine/io/data_folder.h"

namespace engine {

void AppContext::open(const std::optional<std::filesystem::path>& dataDir) {
  dataFolder_ = DataFolder::resolve(dataDir, logLine);
  settings_ = loadSettings(dataFolder_ / Settings::kFileName, logLine);
  preferences_ = std::make_unique<Preferences>(dataFolder_, logLine);
}

Preferences& AppContext::preferences() {
  if (!preferences_) preferences_ = std::make_unique<Preferences>(dataFolder_, logLine);
  return *preferences_;
}

}  // namespace engine
