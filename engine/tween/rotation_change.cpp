#include "engine/tween/rotation_change.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;

float shortestWay(float start, float target) {
  // Only targets beyond a full turn are reduced, keeping their sign: -90 stays -90 and exactly 360
  // stays 360 (which the half-turn rule below then turns into no change from 0).
  if (target > kFullTurn || target < -kFullTurn) target = std::fmod(target, kFullTurn);
  float change = target - start;
  // One correction only, and exactly half a turn is kept as computed.
  if (change > kHalfTurn)
    change -= kFullTurn;
  else if (change < -kHalfTurn)
    change += kFullTurn;
  return change;
}

}  // namespace

Vec3 rotationChange(const Vec3& start, const Vec3& target, RotateMode mode) {
  if (mode == RotateMode::FullTurns) return target - start;
  return {shortestWay(start.x, target.x), shortestWay(start.y, target.y),
          shortestWay(start.z, target.z)};
}

}  // namespace engine
