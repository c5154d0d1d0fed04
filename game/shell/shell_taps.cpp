/*
 * Turns the pointer's screen position into a scene point and tests points against a button's box,
 * both with depth forced to zero.
 */
#include "game/shell/shell_taps.h"

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/tap_target.h"

namespace game::shell {

engine::Vec3 pointerPoint(engine::World& world, const engine::Camera& camera) {
  const engine::Vec2 p = world.system<engine::Input>().pointerPosition();
  engine::Vec3 w = camera.screenToWorldPoint({p.x, p.y, 0});
  // Whatever depth the camera conversion gives is dropped, so callers work in the flat plane.
  w.z = 0;
  return w;
}

bool boxHolds(const engine::GameObject* button, const engine::Vec3& point) {
  if (!button || button->isBeingDestroyed()) return false;
  const auto* box = button->getComponent<engine::BoxCollider2D>();
  return box && engine::colliderContainsPoint(*box, {point.x, point.y, 0});
}

}  // namespace game::shell
