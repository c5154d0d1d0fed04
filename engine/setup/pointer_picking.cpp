/*
 * Finds the object under a screen point: the main camera turns the point into a world position,
 * physics lists the colliders there, and draw order chooses among their objects.
 */
#include "engine/setup/pointer_picking.h"

#include <algorithm>

#include "engine/input/pointer_events.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"

namespace engine {

GameObject* pickTopmostObject(World& world, Vec2 screenPx) {
  Camera* camera = Camera::main(world);
  if (!camera) return nullptr;
  Vec3 p = camera->screenToWorldPoint({screenPx.x, screenPx.y, 0});
  std::vector<GameObject*> hits;
  for (Collider2D* c : world.system<Physics2D>().overlapPointAll({p.x, p.y})) {
    GameObject* o = &c->gameObject();
    // An object with several colliders under the point is listed once, at its first place in the
    // physics order.
    if (std::find(hits.begin(), hits.end(), o) == hits.end()) hits.push_back(o);
  }
  if (hits.empty()) return nullptr;
  // Objects with nothing drawn still take a press when nothing drawn is there.
  GameObject* front = frontmostObject(hits);
  // The fallback is the first object physics reported.
  return front ? front : hits.front();
}

void installPointerPicking(World& world) {
  world.system<PointerEvents>().setPicker(
      [&world](Vec2 screenPx) { return pickTopmostObject(world, screenPx); });
}

}  // namespace engine
