#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/world.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"

namespace engine {

// What the running app knows about where it is: its data folder (saved files, preferences,
// settings), its content folder, the loaded settings and the stored preferences, and whether
// something asked it to quit.
class AppContext : public WorldSystem {
 public:
  explicit AppContext(World&) {}
  static AppContext& of(World& world) { return world.system<AppContext>(); }

  // Resolves and creates the data folder, then reads the settings and preferences from it.
  void open(const std::optional<std::filesystem::path>& dataDir);

  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  const Settings& settings() const { return settings_; }
  Preferences& preferences();

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::filesystem::path dataFolder_ = "playtown-data";
  Settings settings_;
  std::unique_ptr<Preferences> preferences_;
  bool quitRequested_ = false;
};

}  // namespace engine
