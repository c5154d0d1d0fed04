#pragma once

#include <string_view>

namespace engine {

// What a tween animates: it reads the start value and writes eased values. A Tween calls these
// only while its target is alive, so a driver may keep plain pointers into that target.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;

  // Reads the start value. Called once, on the tween's first update after its delay, so anything
  // that moved the target before then is taken into account.
  virtual void begin() = 0;
  // Size of the change after begin(), which a speed-based tween divides by its speed to get its
  // duration. Negative when speed cannot apply (a jump keeps its given duration).
  virtual float changeSize() const = 0;
  // Writes start + change * factor; factor exactly 1 writes the end value exactly, 0 the start.
  virtual void apply(float factor) = 0;
  // Incremental loops: start and end both move on by one change.
  virtual void shift() = 0;
  // What it animates, for dumps and bug reports ("move", "moveY", "scale", "color"...).
  virtual std::string_view kind() const { return "custom"; }
};

}  // namespace engine
