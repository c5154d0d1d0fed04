#include "platform/headless/input_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace platform {
namespace {

bool parseFloat(const std::string& word, float& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A wait longer than this is surely a typo (a day of simulated play).
constexpr float kLongestWaitSeconds = 24 * 3600;

}  // namespace

std::optional<std::vector<ScriptStep>> parseInputScript(std::string_view text, std::string& error) {
  std::vector<ScriptStep> steps;
  std::istringstream lines{std::string(text)};
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    ++lineNo;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;

    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    ScriptStep step;
    step.line = lineNo;
    const std::string& verb = w[0];
    if (verb == "wait") {
      step.kind = ScriptStep::Kind::Wait;
      if (w.size() != 2 || !parseFloat(w[1], step.seconds) || step.seconds < 0 ||
          step.seconds > kLongestWaitSeconds) {
        return fail("expected `wait SECONDS` with a number of seconds from 0 to 86400");
      }
    } else if (verb == "up" || verb == "back") {
      if (w.size() != 1) return fail("`" + verb + "` takes no arguments");
      step.kind = verb == "up" ? ScriptStep::Kind::Up : ScriptStep::Kind::Back;
    } else if (verb == "down" || verb == "move" || verb == "tap") {
      step.kind = verb == "down"   ? ScriptStep::Kind::Down
                  : verb == "move" ? ScriptStep::Kind::Move
                                   : ScriptStep::Kind::Tap;
      size_t at = 1;
      if (w.size() > 1 && w[1] == "world") {
        step.worldPoint = true;
        at = 2;
      }
      if (w.size() != at + 2 || !parseFloat(w[at], step.point.x) ||
          !parseFloat(w[at + 1], step.point.y)) {
        return fail("expected `" + verb + " X Y` or `" + verb + " world X Y`");
      }
    } else {
      return fail("unknown step `" + verb + "` (wait, down, move, up, tap, back)");
    }
    steps.push_back(step);
  }
  return steps;
}

}  // namespace platform
