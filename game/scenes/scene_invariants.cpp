/*
 * Four rules about the two scene controllers, each a function that looks through the world and
 * adds a failure for what it finds, changing nothing. The rules on held objects and on characters
 * wait until play is settled, since a drag or a glide breaks them for a while; those on the lists
 * and the camera apply at any time. The character rule covers MainController alone.
 */
#include "game/scenes/scene_invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/scene/object_path.h"
#include "game/interactables/draggable_object_data.h"
#include "game/invariants.h"
#include "game/scenes/main_controller.h"
#include "game/scenes/park_drag.h"
#include "game/scenes/park_scene_controller.h"

namespace game {
namespace {

// Float slack on positions compared with limits, in world units.
constexpr float kSlack = 1e-3f;

// Four significant digits for messages: 12.3456 becomes "12.35".
std::string format(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", double(v));
  return buf;
}

// Entries that read as none: destroyed since the scene made them (the block outlives the
// object), or never given.
template <class T>
void checkEntries(const engine::Component& owner, const char* field,
                  const std::vector<engine::Ref<T>>& list, std::string_view rule,
                  std::vector<InvariantFailure>& failures) {
  // One failure for each empty entry, naming its index, as in
  // "ParkSceneController.arrayOfCharacters[2] is none".
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]) continue;
    failures.push_back({std::string(rule), engine::objectPath(owner.gameObject()),
                        owner.typeName() + "." + field + "[" + std::to_string(i) + "] " +
                            (list[i].block() ? "holds an object destroyed since" : "is none")});
  }
}

void checkLists(const InvariantContext& context, std::string_view rule,
                std::vector<InvariantFailure>& failures) {
  // The argument asks for inactive controllers as well: their lists must be sound before they are
  // switched on.
  for (MainController* c : context.world.findObjectsOfType<MainController>(true)) {
    checkEntries(*c, "arrayOfObjectsToDrag", c->arrayOfObjectsToDrag, rule, failures);
    checkEntries(*c, "arrayOfCharacters", c->arrayOfCharacters, rule, failures);
    checkEntries(*c, "arrayOfCharactersPoints", c->arrayOfCharactersPoints, rule, failures);
  }
  for (ParkSceneController* c : context.world.findObjectsOfType<ParkSceneController>(true)) {
    checkEntries(*c, "arrayOfObjectsToDrag", c->arrayOfObjectsToDrag, rule, failures);
    checkEntries(*c, "arrayOfCharacters", c->arrayOfCharacters, rule, failures);
  }
}

void checkNothingHeld(const InvariantContext& context, std::string_view rule,
                      std::vector<InvariantFailure>& failures) {
  // During a drag both fields are rightly set.
  if (!context.settled) return;
  auto fail = [&](const engine::Component& c, const std::string& what) {
    failures.push_back({std::string(rule), engine::objectPath(c.gameObject()), what});
  };
  for (MainController* c : context.world.findObjectsOfType<MainController>()) {
    if (c->selectedItem) fail(*c, "MainController still holds " + c->selectedItem->name());
    // Tested apart from the item: a carried object that was destroyed reads as none, and then only
    // stop shows that the drag never ended.
    if (c->stop) fail(*c, "MainController.stop is still set");
  }
  for (ParkSceneController* c : context.world.findObjectsOfType<ParkSceneController>()) {
    if (c->selectedItem) fail(*c, "ParkSceneController still holds " + c->selectedItem->name());
    if (c->holdsADrag()) fail(*c, "ParkSceneController.stop is still set");
  }
}

bool inSlot(const MainController& c, const engine::Transform* parent) {
  return parent && park_drag::ArrayContainElement(c.arrayOfCharactersPoints, parent->gameObject());
}

// A seat: a point (a child) of one of the areas the character may land on.
bool onSeat(const DraggableObjectData& data, const engine::Transform* parent) {
  // Two levels are needed, the point and the area above it. A character parented straight to a
  // root area has no grandparent and is not on a seat.
  if (!parent || !parent->parent()) return false;
  auto* area = parent->parent()->gameObject().getComponent<engine::PolygonCollider2D>();
  return park_drag::ArrayContains(area, data.arrayOfAreasWithCanCollide);
}

// The ground: with no parent, where the drop's probe (a circle a quarter of its width across,
// at its position) meets an area it may land on that has no points, so that it stays there.
bool onGround(engine::World& world, const DraggableObjectData& data, const engine::Transform& t) {
  if (t.parent()) return false;
  const engine::Vec3 p = t.position();
  // A sprite 2 wide gives a radius of 0.5. Without a sprite of its own the object has width 0 and
  // is tested with a radius of 0.
  const float radius = park_drag::ownSpriteWidth(t.gameObject()) * park_drag::kProbeRadiusPerWidth;
  // Looks at every collider in the circle, while the drop takes a single one, so where areas
  // overlap one fitting area is enough.
  for (engine::Collider2D* hit :
       world.system<engine::Physics2D>().overlapCircleAll({p.x, p.y}, radius)) {
    engine::PolygonCollider2D* area =
        park_drag::allowedAreaOf(hit, data.arrayOfAreasWithCanCollide);
    // An area with children would have offered the character a point, so lying loose on it does
    // not count as placed.
    if (area && area->transform().childCount() == 0) return true;
  }
  return false;
}

void checkCharactersPlaced(const InvariantContext& context, std::string_view rule,
                           std::vector<InvariantFailure>& failures) {
  if (!context.settled) return;
  for (MainController* c : context.world.findObjectsOfType<MainController>()) {
    for (const auto& entry : c->arrayOfCharacters) {
      engine::Transform* t = entry.get();
      // Entries that are gone or switched off are passed over here; empty ones are the list rule's
      // concern.
      if (!t || !t->gameObject().activeInHierarchy()) continue;
      auto* data = t->gameObject().getComponent<DraggableObjectData>();
      if (!data) continue;
      // One of the three places is enough. The ground comes last, as it alone needs a physics
      // query.
      if (inSlot(*c, t->parent()) || onSeat(*data, t->parent()) ||
          onGround(context.world, *data, *t)) {
        continue;
      }
      const engine::Vec3 p = t->position();
      failures.push_back(
          {std::string(rule), engine::objectPath(t->gameObject()),
           "is neither in a panel slot, on a seat nor on the ground: at " + format(p.x) + ", " +
               format(p.y) +
               (t->parent() ? " under " + t->parent()->gameObject().name() : " with no parent")});
    }
  }
}

// Works for both controllers through the members they have in common: started, the two limits and
// the transform.
template <class Controller>
void checkCameraOf(Controller& c, std::string_view rule, std::vector<InvariantFailure>& failures) {
  // Before the start the limits are still unset and the camera has not been placed, so there is
  // nothing to hold it to.
  if (!c.started() || !c.isActiveAndEnabled()) return;
  const engine::Vec3 at = c.transform().position();
  // With a background narrower than the view the minimum can exceed the maximum. Limits of 1 and
  // -1 are read as -1 .. 1, which holds both values limitToRange can give.
  const float lo = std::min(c.minimumCameraX(), c.maximumCameraX());
  const float hi = std::max(c.minimumCameraX(), c.maximumCameraX());
  const bool inRange = std::isfinite(at.x) && at.x >= lo - kSlack && at.x <= hi + kSlack;
  // No slack for height and depth: ParkSceneController writes them as plain constants, and only x
  // is calculated.
  if (inRange && at.y == 0 && at.z == park_drag::kCameraDepth) return;
  failures.push_back({std::string(rule), engine::objectPath(c.gameObject()),
                      "camera at " + format(at.x) + ", " + format(at.y) + ", " + format(at.z) +
                          "; x limits " + format(lo) + " .. " + format(hi)});
}

void checkCamera(const InvariantContext& context, std::string_view rule,
                 std::vector<InvariantFailure>& failures) {
  for (MainController* c : context.world.findObjectsOfType<MainController>()) {
    checkCameraOf(*c, rule, failures);
  }
  for (ParkSceneController* c : context.world.findObjectsOfType<ParkSceneController>()) {
    checkCameraOf(*c, rule, failures);
  }
}

}  // namespace

void registerSceneInvariants() {
  addInvariant("the scene controller's lists hold no destroyed object", checkLists);
  addInvariant("the scene controller holds nothing at rest", checkNothingHeld);
  addInvariant("every character is in a panel slot, on a seat or on the ground",
               checkCharactersPlaced);
  addInvariant("the scene controller's camera stays within the background", checkCamera);
}

}  // namespace game
