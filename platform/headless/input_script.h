#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace platform {

// One line of a scripted play: what a finger, the mouse or the back key does, a pause, or a
// dump of the state.
struct ScriptStep {
  enum class Kind {
    Wait,
    Down,
    Move,
    Up,
    Tap,
    Cancel,     // the platform gives up on a finger (a call, a system dialog)
    FocusLost,  // the window loses focus: every finger cancelled, the mouse released
    Back,
    MouseDown,
    MouseMove,
    MouseUp,
    Dump,
  };
  // Fingers a script may use at once: 0 to kMaxFingers - 1.
  static constexpr int kMaxFingers = 10;

  Kind kind = Kind::Wait;
  float seconds = 0;        // Wait
  engine::Vec2 point;       // Down, Move, Tap, MouseDown, MouseMove
  bool worldPoint = false;  // point is in world units, converted through the main camera
  int finger = 0;           // Down, Move, Up, Tap, Cancel
  int button = 0;           // MouseDown, MouseUp: 0 left, 1 right, 2 middle
  std::string path;         // Dump
  int line = 0;
};

// Parses an input script: one step a line, `#` starts a comment. The steps and their words are
// listed in the README; in short:
//   wait S | down [N] X Y | move [N] X Y | up [N] | tap [N] X Y | cancel [N] | focus-lost |
//   back | mouse down X Y [left|right|middle] | mouse move X Y | mouse up [left|right|middle] |
//   dump FILE
// N is a finger (0 when left out); X Y are screen pixels from the bottom-left, or world units
// after the word `world` (`down 1 world -2 0.5`). Returns nothing and sets `error` (with the
// line number) on a malformed script.
std::optional<std::vector<ScriptStep>> parseInputScript(std::string_view text, std::string& error);

// The line that parses back to `step` (for scripts written by the monkey player).
std::string formatScriptStep(const ScriptStep& step);

}  // namespace platform
