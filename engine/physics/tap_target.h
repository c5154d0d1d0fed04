#pragma once

#include "engine/math/vec.h"

namespace engine {

class Collider2D;

// Whether a tap at `worldPoint` lands on the collider: the point lies inside the collider's world
// bounds, edges included (z too, so take the point at the collider's depth). A disabled
// collider, or one on an inactive object, contains nothing: disabling a collider blocks its taps.
bool colliderContainsPoint(const Collider2D& collider, const Vec3& worldPoint);

}  // namespace engine
