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
  // $PLAYTOWN_DATA_DIR, then $XDG_DATA_HOME/playtown, then $HOME/.local/share/playtown. Empty
  // variables count as unset, and so does a relative XDG_DATA_HOME (the XDG rules call it
  // invalid). nullopt when none applies.
  static std::optional<std::filesystem::path> locate(
      const std::optional<std::filesystem::path>& explicitDir, const Environment& environment);

  // locate() over the process environment, made absolute and created if missing. When nothing
  // names a folder, or it cannot be created, logs one line and falls back to "playtown-data" in
  // the working folder so that the game still runs.
  static std::filesystem::path resolve(const std::optional<std::filesystem::path>& explicitDir,
                                       const LogCallback& log);

  static std::optional<std::string> processEnvironment(std::string_view name);
};

}  // namespace engine
