/*
 * Registers three checks that read the live scene and append a failure for each broken rule,
 * changing nothing themselves. Two concern what a finished drag must have put back, so they wait
 * for a settled context; the camera check also runs during a touch.
 */
#include "game/input/input_invariants.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_path.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/invariants.h"

namespace game {
namespace {

// Must match the layer name ItemMover::pickUp sets, or leftovers go unnoticed.
constexpr std::string_view kDragLayer = "Drag_Layer";
// Float slack on positions compared with limits, in world units.
constexpr float kSlack = 1e-3f;

std::string format(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", double(v));
  return buf;
}

void checkDragLayer(const InvariantContext& context, std::string_view rule,
                    std::vector<InvariantFailure>& failures) {
  // A carried item belongs in this layer, and its drop resolves only 0.05 s after the lift, so an
  // earlier check would report normal play.
  if (!context.settled) return;
  auto report = [&](const engine::Component& part) {
    failures.push_back({std::string(rule), engine::objectPath(part.gameObject()),
                        part.typeName() + " is still in \"Drag_Layer\" with every touch over"});
  };
  for (auto* r : context.world.findObjectsOfType<engine::SpriteRenderer>(true)) {
    if (r->sortingLayerName() == kDragLayer) report(*r);
  }
  for (auto* m : context.world.findObjectsOfType<engine::SkinnedSpriteMesh>(true)) {
    if (m->sortingLayerName() == kDragLayer) report(*m);
  }
}

void checkStopFlags(const InvariantContext& context, std::string_view rule,
                    std::vector<InvariantFailure>& failures) {
  if (!context.settled) return;
  auto fail = [&](const std::string& object, const std::string& what) {
    failures.push_back({std::string(rule), object, what});
  };
  if (CameraController::stop) fail("", "CameraController.stop is still set");
  ItemMover* mover = context.world.findObjectOfType<ItemMover>();
  // This flag belongs to the mover, unlike the static pan flag and selected item, which are
  // checked even in a scene without one.
  if (mover && mover->isActiveAndEnabled() && mover->stop) {
    fail(engine::objectPath(mover->gameObject()), "ItemMover.stop is still set");
  }
  if (engine::GameObject* carried = ItemMover::selectedItem.get()) {
    fail(engine::objectPath(*carried), "is still the item mover's selected item");
  }
}

void checkCameraLimits(const InvariantContext& context, std::string_view rule,
                       std::vector<InvariantFailure>& failures) {
  CameraController* pan = context.world.findObjectOfType<CameraController>();
  // Its limits exist once it has started.
  if (!pan || !pan->isActiveAndEnabled() || !pan->myCamera) return;
  const engine::Vec3 at = pan->transform().position();
  // A room narrower than the view swaps the limits: width 10 centred on 0 with a half view of 6
  // gives minimum 1 and maximum -1. Sorting them accepts -1 .. 1, which holds both values the pan
  // can clamp to.
  const float lo = std::min(pan->minimum_CameraX, pan->maximum_CameraX);
  const float hi = std::max(pan->minimum_CameraX, pan->maximum_CameraX);
  // Stated as what passes, so a NaN, which fails every comparison, falls through to the report.
  if (std::isfinite(at.x) && at.x >= lo - kSlack && at.x <= hi + kSlack && std::isfinite(at.y) &&
      std::isfinite(at.z)) {
    return;
  }
  failures.push_back(
      {std::string(rule), engine::objectPath(pan->gameObject()),
       "camera x " + format(at.x) + " is outside its limits " + format(lo) + " .. " + format(hi)});
}

}  // namespace

void registerInputInvariants() {
  addInvariant("nothing stays in Drag_Layer at rest", checkDragLayer);
  addInvariant("no stop flag stays set at rest", checkStopFlags);
  addInvariant("the camera stays within its limits", checkCameraLimits);
}

}  // namespace game
