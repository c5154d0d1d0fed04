#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the game binary was asked to do.
struct RunOptions {
  bool help = false;  // print the usage and stop
  bool headless = false;
  bool fullscreen = false;
  std::string scene;  // empty: the build list's first scene
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> contentDir;
  uint64_t seed = 1;
  std::optional<std::filesystem::path> inputScript;
  float seconds = 0;  // how long to run headless after the script; 0: just the script
  std::optional<std::filesystem::path> dump;
  std::optional<std::filesystem::path> screenshot;
  float screenshotAt = -1;  // game seconds; below 0: at the end
  // Play as the monkey player with this seed instead of a script (headless only); `seconds` is
  // then the time it plays each scene.
  std::optional<uint64_t> monkeySeed;
  // With the monkey: play the whole game from the title for `seconds` in all instead of each
  // scene in turn, starting the game afresh every `restartEvery` seconds (0: the default).
  bool wholeGame = false;
  float restartEvery = 0;
  int screenWidth = 1280;
  int screenHeight = 800;
  // A promotion server to use instead of the settings' address (a local one, for development).
  std::optional<std::string> promotionServer;
};

// Parses the command line (without the program name). Returns nothing and sets `error` on an
// unknown flag, a missing value or a value that does not parse.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error);

// The usage text: printed by --help, and with a flag error.
std::string runUsage();

}  // namespace platform
