#pragma once

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/tap_target.h"
#include "engine/render/camera.h"

// How the mini-games read the pointer: the primary pointer's point in the scene at depth 0, and
// whether a sign's own 2D collider holds that point. A sign without a collider of the kind, or
// with its collider switched off, holds nothing, so switching a collider off blocks its taps.
namespace game::minigames {

// The primary pointer converted by `camera`, with z set to 0 (where everything tappable lies).
engine::Vec3 pointerPoint(engine::World& world, const engine::Camera& camera);

// The sign's first collider of type C holds (point.x, point.y, 0), edges included.
template <class C = engine::Collider2D>
bool holds(const engine::GameObject* sign, const engine::Vec3& point) {
  if (!sign || sign->isBeingDestroyed()) return false;
  const C* collider = sign->getComponent<C>();
  return collider && engine::colliderContainsPoint(*collider, {point.x, point.y, 0});
}

}  // namespace game::minigames
