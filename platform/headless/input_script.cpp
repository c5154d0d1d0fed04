/*
 * Turns script text into steps, and a step back into a line of text. The parser strips comments,
 * splits a line into words and picks a branch by the first word; small readers then move a shared
 * cursor `at` over the rest, and a branch using it accepts the line only if the cursor ends
 * exactly past the last word. The first bad line ends the parse and discards the steps read so
 * far. The formatter leaves out finger 0 and the left button because the parser assumes them, so a
 * change to either side needs the other.
 */
#include "platform/headless/input_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/text/float_chars.h"

namespace platform {
namespace {

bool parseFloat(const std::string& word, float& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = engine::floatFromChars(word.data(), end, out);
  // The whole word has to be consumed, so `12px` is refused, and so are infinities and NaN.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parseFinger(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // With ten fingers, `9` passes while `10` parses as a number but is refused; `out` then already
  // holds 10, so callers must drop the step on failure.
  return ec == std::errc() && ptr == end && out >= 0 && out < ScriptStep::kMaxFingers;
}

bool isWholeNumber(const std::string& word) {
  // Digits only: `-1` and `1.5` do not count as finger numbers.
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// A wait longer than this is surely a typo (a day of simulated play).
constexpr float kLongestWaitSeconds = 24 * 3600;

// The index is the number stored in ScriptStep::button, used both for reading and for writing, so
// the order must not change.
constexpr const char* kButtonNames[] = {"left", "right", "middle"};

using Words = std::vector<std::string>;

// Reads `[world] X Y` from w[at..], moving `at` past it.
bool readPoint(const Words& w, size_t& at, ScriptStep& step) {
  if (at < w.size() && w[at] == "world") {
    step.worldPoint = true;
    ++at;
  }
  // The size test comes first and keeps both word reads in range.
  if (at + 2 > w.size() || !parseFloat(w[at], step.point.x) ||
      !parseFloat(w[at + 1], step.point.y)) {
    return false;
  }
  at += 2;
  return true;
}

// Reads an optional finger number in front of a point: `down 1 200 300`, `down 1 world 2 3`.
// A lone number pair (`down 200 300`) is a point for finger 0.
bool readFingerBeforePoint(const Words& w, size_t& at, ScriptStep& step) {
  // The count of words left decides: `down 200 300` leaves two, so 200 is an x; `down 1 200 300`
  // leaves three and `down 1 world 2 3` four, so 1 is a finger. `at` must be inside the list,
  // which the caller's size check ensures.
  const size_t left = w.size() - at;
  const bool numbered = isWholeNumber(w[at]) && (left == 3 || (left == 4 && w[at + 1] == "world"));
  if (!numbered) return true;
  if (!parseFinger(w[at], step.finger)) return false;
  ++at;
  return true;
}

// The shortest text that reads back as the same float.
std::string shortest(float v) {
  char buf[32];
  auto [end, ec] = engine::floatToChars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string fingerRange() {
  return "a finger from 0 to " + std::to_string(ScriptStep::kMaxFingers - 1);
}

}  // namespace

std::optional<std::vector<ScriptStep>> parseInputScript(std::string_view text, std::string& error) {
  std::vector<ScriptStep> steps;
  std::istringstream lines{std::string(text)};
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    ++lineNo;
    // The cut is made anywhere in the line, even inside a word: `dump a#b` gives the path `a`.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    Words w;
    // Extraction splits on any whitespace, so tabs and the carriage return of a CRLF line never
    // end up in a word.
    for (std::string s; words >> s;) w.push_back(s);
    // Blank and comment-only lines were already counted, so reported numbers match the text as
    // written.
    if (w.empty()) continue;

    // Returning nullopt lets each branch fill `error` and leave the parser in one statement; on
    // success `error` is not touched.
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
    } else if (verb == "back" || verb == "focus-lost") {
      if (w.size() != 1) return fail("`" + verb + "` takes no arguments");
      step.kind = verb == "back" ? ScriptStep::Kind::Back : ScriptStep::Kind::FocusLost;
    } else if (verb == "up" || verb == "cancel") {
      step.kind = verb == "up" ? ScriptStep::Kind::Up : ScriptStep::Kind::Cancel;
      if (w.size() > 2 || (w.size() == 2 && !parseFinger(w[1], step.finger))) {
        return fail("expected `" + verb + "` or `" + verb + " N` with " + fingerRange());
      }
    } else if (verb == "down" || verb == "move" || verb == "tap") {
      step.kind = verb == "down"   ? ScriptStep::Kind::Down
                  : verb == "move" ? ScriptStep::Kind::Move
                                   : ScriptStep::Kind::Tap;
      size_t at = 1;
      // The order matters: three words are needed before the finger reader may look at w[1], and
      // that reader has to move past the finger before the point is read.
      if (w.size() < 3 || !readFingerBeforePoint(w, at, step) || !readPoint(w, at, step) ||
          at != w.size()) {
        return fail("expected `" + verb + " [N] X Y` or `" + verb + " [N] world X Y` with N " +
                    fingerRange());
      }
    } else if (verb == "mouse") {
      // A lone `mouse` gives an empty action, which reaches the last branch and fails before `at`
      // is used as an index.
      const std::string action = w.size() > 1 ? w[1] : "";
      size_t at = 2;
      auto readButton = [&] {
        // No word left means the button stays 0, the left one; a word that is no button name
        // fails.
        if (at == w.size()) return true;
        for (int b = 0; b < 3; ++b) {
          if (w[at] == kButtonNames[b]) {
            step.button = b;
            ++at;
            return true;
          }
        }
        return false;
      };
      if (action == "down") {
        step.kind = ScriptStep::Kind::MouseDown;
        // For `mouse down 5 6 right` the point moves `at` from 2 to 4, the button sets 1 and moves
        // it to 5, which equals the word count.
        if (!readPoint(w, at, step) || !readButton() || at != w.size()) {
          return fail("expected `mouse down [world] X Y [left|right|middle]`");
        }
      } else if (action == "move") {
        step.kind = ScriptStep::Kind::MouseMove;
        if (!readPoint(w, at, step) || at != w.size()) {
          return fail("expected `mouse move X Y` or `mouse move world X Y`");
        }
      } else if (action == "up") {
        step.kind = ScriptStep::Kind::MouseUp;
        if (!readButton() || at != w.size()) return fail("expected `mouse up [left|right|middle]`");
      } else {
        return fail("expected `mouse down`, `mouse move` or `mouse up`");
      }
    } else if (verb == "dump") {
      step.kind = ScriptStep::Kind::Dump;
      if (w.size() != 2) return fail("expected `dump FILE` (a file name without spaces)");
      step.path = w[1];
    } else {
      return fail("unknown step `" + verb +
                  "` (wait, down, move, up, tap, cancel, focus-lost, back, mouse, dump)");
    }
    steps.push_back(step);
  }
  return steps;
}

std::string formatScriptStep(const ScriptStep& s) {
  std::ostringstream out;
  // Each optional piece writes its own leading space, so one left out leaves no gap.
  auto point = [&] {
    if (s.worldPoint) out << " world";
    out << ' ' << shortest(s.point.x) << ' ' << shortest(s.point.y);
  };
  auto finger = [&] {
    if (s.finger != 0) out << ' ' << s.finger;
  };
  using Kind = ScriptStep::Kind;
  switch (s.kind) {
    case Kind::Wait:
      out << "wait " << shortest(s.seconds);
      break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Tap:
      out << (s.kind == Kind::Down ? "down" : s.kind == Kind::Move ? "move" : "tap");
      finger();
      point();
      break;
    case Kind::Up:
    case Kind::Cancel:
      out << (s.kind == Kind::Up ? "up" : "cancel");
      finger();
      break;
    case Kind::FocusLost:
      out << "focus-lost";
      break;
    case Kind::Back:
      out << "back";
      break;
    case Kind::MouseDown:
      out << "mouse down";
      point();
      // The button has to be 0 to 2 here, as it indexes the name table directly.
      if (s.button != 0) out << ' ' << kButtonNames[s.button];
      break;
    case Kind::MouseMove:
      out << "mouse move";
      point();
      break;
    case Kind::MouseUp:
      out << "mouse up";
      if (s.button != 0) out << ' ' << kButtonNames[s.button];
      break;
    case Kind::Dump:
      // The path reads back only if it is a single word without `#`.
      out << "dump " << s.path;
      break;
  }
  return out.str();
}

}  // namespace platform
