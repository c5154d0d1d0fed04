// Any bytes as the game's command line (one argument a line): parsing gives options within
// their ranges or one error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/headless/run_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string_view text = fuzz::asText(data, size);
  // An empty line in the middle becomes an empty argument, but a newline at the very end adds
  // none: "a\n\nb\n" gives "a", "" and "b".
  while (!text.empty()) {
    size_t end = text.find('\n');
    args.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  std::string error;
  auto options = platform::parseRunOptions(args, error);
  if (!options) {
    if (error.empty()) std::abort();
    return 0;
  }
  // NaN and infinity fail the first test; 86400 itself still passes.
  auto seconds = [](float s) { return std::isfinite(s) && s >= 0 && s <= 86400; };
  // A screenshotAt of exactly -1 passes although it lies outside the range; another negative
  // value, such as -0.5, aborts.
  if (!seconds(options->seconds) ||
      !(options->screenshotAt == -1 || seconds(options->screenshotAt)))
    std::abort();
  if (options->screenWidth < 1 || options->screenWidth > 16384 || options->screenHeight < 1 ||
      options->screenHeight > 16384) {
    std::abort();
  }
  return 0;
}
