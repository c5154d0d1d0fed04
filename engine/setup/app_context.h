#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/event.h"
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

  // Resolves and creates the data folder, clears the temporary files that killed writes left
  // in it, then reads the settings and preferences from it. Without a writable folder the game
  // runs on defaults and keeps its preferences in memory (one line says so).
  void open(const std::optional<std::filesystem::path>& dataDir);

  // Where saved files go; nullopt when no folder can be written, and nothing may be saved.
  const std::optional<std::filesystem::path>& dataFolder() const { return dataFolder_; }
  bool canSave() const { return dataFolder_.has_value(); }
  const Settings& settings() const { return settings_; }
  // Replaces what the settings file said (a command-line override).
  void setSettings(Settings settings) { settings_ = std::move(settings); }
  Preferences& preferences();

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The app is about to stop: its window is closing (or a headless run has ended), or the
  // platform is sending it to the background, where it may be killed without another word.
  // Whatever must outlive the process is written in these handlers. Closing is raised once
  // per world; the background event each time the platform sends it.
  Event<>& aboutToClose() { return aboutToClose_; }
  Event<>& aboutToEnterBackground() { return aboutToEnterBackground_; }
  void notifyClosing();
  void notifyEnteringBackground() { aboutToEnterBackground_.raise(); }
  bool closing() const { return closing_; }

 private:
  std::optional<std::filesystem::path> dataFolder_;
  Settings settings_;
  std::unique_ptr<Preferences> preferences_;
  bool quitRequested_ = false;
  bool closing_ = false;
  Event<> aboutToClose_;
  Event<> aboutToEnterBackground_;
};

}  // namespace engine
