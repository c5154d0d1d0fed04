#pragma once

#include "engine/math/vec.h"

namespace engine {

// How a rotation tween gets from its start angles to its target angles.
enum class RotateMode {
  // The short way round on each axis, never more than half a turn (the default).
  ShortestWay,
  // Exactly target - start, so targets past 360 make full turns.
  FullTurns,
};

// The euler change, in degrees per axis, that a rotation tween applies. `start` is the angles as
// read back from the rotation (0..360); `target` is what the caller asked for.
Vec3 rotationChange(const Vec3& start, const Vec3& target, RotateMode mode);

}  // namespace engine
