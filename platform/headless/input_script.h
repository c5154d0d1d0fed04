#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace platform {

// One line of a scripted play: what a finger (or the back key) does, or a pause.
struct ScriptStep {
  enum class Kind { Wait, Down, Move, Up, Tap, Back };
  Kind kind = Kind::Wait;
  float seconds = 0;        // Wait
  engine::Vec2 point;       // Down, Move, Tap
  bool worldPoint = false;  // point is in world units, converted through the main camera
  int line = 0;
};

// Parses an input script: one step a line, `#` starts a comment.
//   wait SECONDS | down X Y | move X Y | up | tap X Y | back
// X Y are screen pixels from the bottom-left; `down world X Y` (also move, tap) takes world
// coordinates. Returns nothing and sets `error` (with the line number) on a malformed script.
std::optional<std::vector<ScriptStep>> parseInputScript(std::string_view text, std::string& error);

}  // namespace platform
