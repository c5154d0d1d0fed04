#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

// What the two park scene controllers (the full one with its memory and panel, and the light
// one of the shop front) do alike: read the pointer once a frame, pick listed objects by their
// sprite bounds, lift a picked object above everything dragged before, pan the camera within the
// background, and find the area under a released object.
namespace game::park_drag {

// The camera stands this far in front of the scene, which lies at depth 0.
inline constexpr float kCameraDepth = -10;
// A released object looks for its area within this fraction of its sprite's width.
inline constexpr float kProbeRadiusPerWidth = 0.25f;
// Points this far away or farther are never "nearest"; the first point is taken instead.
inline constexpr float kNearestPointLimit = 10;
// Seconds a released object takes to slide onto its point.
inline constexpr float kSnapSeconds = 0.25f;

// Which of the three pointer handlers this frame calls for: exactly one, or none.
enum class PointerStep { None, Begin, Moved, Ended };
PointerStep pointerStepThisFrame(engine::World& world);

// The primary pointer in pixels (z 0), and that point in the scene at depth 0.
engine::Vec3 pointerScreenPoint(engine::World& world);
engine::Vec3 pointerWorldPoint(engine::World& world, const engine::Camera& camera);

struct CameraRange {
  float minimumX = 0;
  float maximumX = 0;
};
// The camera's x range that keeps the view inside the background sprite's width.
CameraRange cameraRangeFor(engine::World& world, const engine::Camera& camera,
                           const engine::GameObject* background);
// The range's rule: below the minimum gives the minimum, else above the maximum the maximum (a
// background narrower than the view thus gives one of the two, never undefined behaviour).
float limitToRange(float x, const CameraRange& range);
// The camera's x during a pan: where it was when the pan began, less the finger's travel in the
// scene since then (both ends converted with the camera where it is now), limited to the range.
float pannedCameraX(const engine::Camera& camera, const engine::Vec3& startPx,
                    const engine::Vec3& nowPx, float startX, const CameraRange& range);

// The first listed object, in list order, whose sprite's world bounds hold `point` (at depth
// 0) and that `allowed` accepts. Entries that are gone or switched off are passed over.
template <class Allowed>
engine::GameObject* firstListedAt(const std::vector<engine::Ref<engine::SpriteRenderer>>& list,
                                  const engine::Vec3& point, Allowed&& allowed) {
  for (const auto& entry : list) {
    engine::SpriteRenderer* sprite = entry.get();
    if (!sprite || sprite->isBeingDestroyed()) continue;
    engine::GameObject& object = sprite->gameObject();
    if (!object.activeInHierarchy() || object.isBeingDestroyed()) continue;
    // The bounds first: they rule out nearly every entry without looking up a component.
    if (sprite->bounds().contains(point) && allowed(object)) return &object;
  }
  return nullptr;
}

// Every active sprite of the object and its descendants, the object's own first.
std::vector<engine::SpriteRenderer*> activeSprites(const engine::GameObject& object);

// Re-sorts a picked object into "Default" above everything dragged before: each active sprite
// takes `runningOrder` plus its distance from the object's own sprite, and the running order
// follows the highest order given, read anew for each sprite.
void sortAboveDragged(engine::GameObject& object, int& runningOrder);

// Puts every active sprite of the object in "Default" at 7, 8, 9, ... in hierarchy order: the
// order of something seated or put back in its place.
void sortAsSeated(engine::GameObject& object);
inline constexpr int kSeatedOrder = 7;

// The width of the object's own sprite's world bounds; 0 without one.
float ownSpriteWidth(const engine::GameObject& object);

// List membership by identity.
bool ArrayContains(const engine::PolygonCollider2D* collider,
                   const std::vector<engine::Ref<engine::PolygonCollider2D>>& list);
bool ArrayContainElement(const std::vector<engine::Ref<engine::Transform>>& array,
                         const engine::GameObject& object);

// The polygon collider of the object of `hit`, when it is one of `allowed`.
engine::PolygonCollider2D* allowedAreaOf(
    const engine::Collider2D* hit,
    const std::vector<engine::Ref<engine::PolygonCollider2D>>& allowed);

// The area probe under a released object: one collider overlapping a small circle at its
// position (the lowest in depth), or none.
engine::Collider2D* probeUnder(engine::World& world, const engine::GameObject& object);

}  // namespace game::park_drag
