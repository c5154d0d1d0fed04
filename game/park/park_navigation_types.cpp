/*
 * Registers the type information of the park's navigation components, and one rule about the
 * carousel for the monkey player. The rule gathers the characters below a stopped ride's three
 * seat areas and reports those that cannot be dragged or that stand outside the main camera's
 * view.
 */
#include "game/park/park_navigation_types.h"

#include <string>

#include "engine/core/type_info.h"
#include "engine/render/camera.h"
#include "engine/scene/object_path.h"
#include "game/interactables/interactable.h"
#include "game/invariants.h"
#include "game/park/horse_ride.h"
#include "game/park/park_scene_btn.h"
#include "game/park/park_shop_btn.h"
#include "game/park/shop_door.h"
#include "game/park/swing_selection.h"

namespace game {

void registerParkNavigationTypes() {
  engine::typeInfoOf<SwingSelection>();
  engine::typeInfoOf<ParkShopBtn>();
  engine::typeInfoOf<ParkScenebtn>();
  engine::typeInfoOf<ShopDoor>();
  engine::typeInfoOf<HorseRide>();
}

namespace {

// Float slack on the view's edges, in world units.
constexpr float kSlack = 1e-3f;

// Walks the children depth first and adds to the list without clearing it, so one list can serve
// several seats. The starting transform itself is not tested.
void collectRiders(engine::Transform& t, std::vector<Interactable*>& out) {
  for (size_t i = 0; i < t.childCount(); ++i) {
    engine::Transform& c = *t.child(i);
    if (auto* rider = c.gameObject().getComponent<Interactable>()) out.push_back(rider);
    collectRiders(c, out);
  }
}

void checkSeatedRiders(const InvariantContext& context, std::string_view rule,
                       std::vector<InvariantFailure>& failures) {
  if (!context.settled) return;
  engine::Camera* camera = engine::Camera::main(context.world);
  for (HorseRide* ride : context.world.findObjectsOfType<HorseRide>(true)) {
    // A moving ride is passed over; the rule covers only horses that stand still.
    if (ride->running()) continue;
    std::vector<Interactable*> riders;
    for (auto* seat :
         {ride->PlacingArea1.get(), ride->PlacingArea2.get(), ride->PlacingArea3.get()}) {
      if (seat) collectRiders(seat->transform(), riders);
    }
    for (Interactable* rider : riders) {
      const std::string path = engine::objectPath(rider->gameObject());
      if (!rider->isAllowToDrag) {
        failures.push_back({std::string(rule), path, "seated on a stopped horse, not draggable"});
      }
      // Without a main camera there is no view to compare with, so only the dragging half of the
      // rule applies.
      if (!camera) continue;
      const engine::Vec3 at = rider->transform().position();
      const engine::Vec3 eye = camera->transform().position();
      const float halfWidth = camera->halfWidth(), halfHeight = camera->orthographicSize();
      // The view reaches half its size to either side of the camera, and the rider's position is
      // tested, not its outline. With the camera at x 2 and a half width of 8, x 10.0005 passes
      // within the slack and 10.01 fails.
      if (std::abs(at.x - eye.x) > halfWidth + kSlack ||
          std::abs(at.y - eye.y) > halfHeight + kSlack) {
        failures.push_back({std::string(rule), path, "seated on a stopped horse out of view"});
      }
    }
  }
}

}  // namespace

void registerParkNavigationInvariants() {
  addInvariant("no seated character is left on a stopped ride out of reach", checkSeatedRiders);
}

}  // namespace game
