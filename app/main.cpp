/*
 * Parses the command line and hands the run to one of five runners, whose result becomes the exit
 * status; a command line that does not parse exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/monkey_game_run.h"
#include "app/monkey_run.h"
#include "app/window_run.h"
#include "engine/core/log.h"
#include "platform/headless/run_options.h"

int main(int argc, char** argv) {
  engine::Log::instance().setEchoToStderr(true);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = platform::parseRunOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "playtown: %s\n%s\n", error.c_str(), platform::runUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", platform::runUsage().c_str());
    return 0;
  }
  // The order decides: a monkey seed wins over the window and screenshot options, and a screenshot
  // counts only when headless.
  if (options->monkeySeed && options->wholeGame) return app::runMonkeyWholeGame(*options);
  if (options->monkeySeed) return app::runMonkey(*options);
  if (!options->headless) return app::runWindow(*options);
  if (options->screenshot) return app::runHeadlessWithScreenshot(*options);
  return app::runHeadless(*options);
}
