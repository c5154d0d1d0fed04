/*
 * Flattens the converted pointer to z = 0, since converting at depth 0 gives the camera's own
 * depth.
 */
#include "game/minigames/tap_targets.h"

#include "engine/input/input.h"

namespace game::minigames {

engine::Vec3 pointerPoint(engine::World& world, const engine::Camera& camera) {
  const engine::Vec2 p = world.system<engine::Input>().pointerPosition();
  engine::Vec3 w = camera.screenToWorldPoint({p.x, p.y, 0});
  w.z = 0;
  return w;
}

}  // namespace game::minigames
