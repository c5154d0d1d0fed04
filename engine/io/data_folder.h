#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/log_callback.h"

namespace engine {

// The per-user folder that keeps the game's saved scenes, preferences and settings between runs.
class DataFolder {
 public:
  // Reads one environment variable; nullopt when it is not set.
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;

  // First match wins: the folder the caller names (the app's --data-dir), then
  // $PLAYTOWN_DATA_DIR, then the user's data folder. Empty variables count as unset. nullopt
  // when none applies.
  static std::optional<std::filesystem::path> locate(
      const std::optional<std::filesystem::path>& explicitDir, const Environment& environment);

  // The user's own data folder: $XDG_DATA_HOME/playtown, or $HOME/.local/share/playtown when
  // XDG_DATA_HOME is unset, empty or relative (the XDG rules call a relative one invalid).
  static std::optional<std::filesystem::path> userFolder(const Environment& environment);

  // The folder locate() names, else the user's data folder: made absolute, created if missing,
  // and proven writable. Never the current folder. Logs one line when it falls back, and one
  // error line (and returns nullopt) when no folder can be written: the game then plays on
  // without saving.
  static std::optional<std::filesystem::path> resolve(
      const std::optional<std::filesystem::path>& explicitDir, const LogCallback& log,
      const Environment& environment = &processEnvironment);

  static std::optional<std::string> processEnvironment(std::string_view name);
};

}  // namespace engine
