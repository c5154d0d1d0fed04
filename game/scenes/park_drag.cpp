/*
 * Supplies the steps of a drag that need no memory of their own: reading the pointer, limiting the
 * camera, ordering sprites and finding what lies under an object. The running sorting order
 * belongs to the caller and is passed by reference. On release, the hit from probeUnder() goes to
 * allowedAreaOf(), which accepts a null hit.
 */
#include "game/scenes/park_drag.h"

#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"

namespace game::park_drag {

PointerStep pointerStepThisFrame(engine::World& world) {
  auto& input = world.system<engine::Input>();
  // Down is tested before held, so the first frame of a touch is a Begin and not a Moved; a frame
  // with both down and up also counts as Begin.
  if (input.pointerDown()) return PointerStep::Begin;
  if (input.pointerUp()) return PointerStep::Ended;
  if (input.pointerHeld()) return PointerStep::Moved;
  return PointerStep::None;
}

engine::Vec3 pointerScreenPoint(engine::World& world) {
  engine::Vec2 p = world.system<engine::Input>().pointerPosition();
  return {p.x, p.y, 0};
}

engine::Vec3 pointerWorldPoint(engine::World& world, const engine::Camera& camera) {
  engine::Vec3 w = camera.screenToWorldPoint(pointerScreenPoint(world));
  w.z = 0;
  return w;
}

CameraRange cameraRangeFor(engine::World& world, const engine::Camera& camera,
                           const engine::GameObject* background) {
  CameraRange range;
  if (!background) return range;
  auto* sprite = background->getComponent<engine::SpriteRenderer>();
  if (!sprite) return range;
  auto& screen = engine::Screen::of(world);
  // Half the view's width in world units. Size 5 on a 1920 by 1080 screen gives about 8.89, so a
  // background 30 wide centred at x 0 allows -6.11 to 6.11.
  float half = camera.orthographicSize() * float(screen.width()) / float(screen.height());
  float bx = background->transform().position().x;
  float width = sprite->bounds().size().x;
  range.minimumX = bx - width * 0.5f + half;
  range.maximumX = bx + width * 0.5f - half;
  return range;
}

float limitToRange(float x, const CameraRange& range) {
  if (x < range.minimumX) return range.minimumX;
  if (x > range.maximumX) return range.maximumX;
  return x;
}

float pannedCameraX(const engine::Camera& camera, const engine::Vec3& startPx,
                    const engine::Vec3& nowPx, float startX, const CameraRange& range) {
  // Both points go through the camera as it stands now, so its own movement cancels out. The
  // difference is subtracted to make the scene follow the finger: 2 units to the right takes a
  // camera from x 1 to x -1.
  engine::Vec3 d = camera.screenToWorldPoint(nowPx) - camera.screenToWorldPoint(startPx);
  return limitToRange(startX - d.x, range);
}

std::vector<engine::SpriteRenderer*> activeSprites(const engine::GameObject& object) {
  return object.getComponentsInChildren<engine::SpriteRenderer>();
}

void sortAboveDragged(engine::GameObject& object, int& runningOrder) {
  auto* own = object.getComponent<engine::SpriteRenderer>();
  // Read before the loop, which overwrites the object's own order.
  const int base = own ? own->sortingOrder() : 0;
  for (engine::SpriteRenderer* s : activeSprites(object)) {
    s->setSortingLayerName(engine::kDefaultSortingLayer);
    int order = runningOrder + (s->sortingOrder() - base);
    s->setSortingOrder(order);
    if (order > runningOrder) runningOrder = order;
  }
}

// Numbers the sprites upwards in the order they are found; their former offsets are not kept.
void sortAsSeated(engine::GameObject& object) {
  int order = kSeatedOrder;
  for (engine::SpriteRenderer* s : activeSprites(object)) {
    s->setSortingLayerName(engine::kDefaultSortingLayer);
    s->setSortingOrder(order++);
  }
}

float ownSpriteWidth(const engine::GameObject& object) {
  auto* own = object.getComponent<engine::SpriteRenderer>();
  return own ? own->bounds().size().x : 0;
}

bool ArrayContains(const engine::PolygonCollider2D* collider,
                   const std::vector<engine::Ref<engine::PolygonCollider2D>>& list) {
  // An emptied reference in the list would compare equal to null, so null is turned away first.
  if (!collider) return false;
  for (const auto& entry : list) {
    if (entry.get() == collider) return true;
  }
  return false;
}

bool ArrayContainElement(const std::vector<engine::Ref<engine::Transform>>& array,
                         const engine::GameObject& object) {
  for (const auto& entry : array) {
    if (entry && &entry->gameObject() == &object) return true;
  }
  return false;
}

engine::PolygonCollider2D* allowedAreaOf(
    const engine::Collider2D* hit,
    const std::vector<engine::Ref<engine::PolygonCollider2D>>& allowed) {
  if (!hit) return nullptr;
  auto* polygon = hit->gameObject().getComponent<engine::PolygonCollider2D>();
  return ArrayContains(polygon, allowed) ? polygon : nullptr;
}

engine::Collider2D* probeUnder(engine::World& world, const engine::GameObject& object) {
  engine::Vec3 p = object.transform().position();
  // An object without a sprite of its own is probed with radius 0.
  float radius = ownSpriteWidth(object) * kProbeRadiusPerWidth;
  return world.system<engine::Physics2D>().overlapCircle({p.x, p.y}, radius);
}

}  // namespace game::park_drag
