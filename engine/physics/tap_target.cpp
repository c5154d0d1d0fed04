/*
 * Tap test against the collider's bounds; the enabled check comes first and skips the bounds
 * query.
 */
#include "engine/physics/tap_target.h"

#include "engine/physics/collider2d.h"

namespace engine {

bool colliderContainsPoint(const Collider2D& collider, const Vec3& worldPoint) {
  return collider.isActiveAndEnabled() && collider.bounds().contains(worldPoint);
}

}  // namespace engine
