/*
 * Boils the four kinds of ride down to one plain record, Ride, so that the rules need not know
 * which ride they look at. ridesOf gathers these records afresh from the world on each call, and
 * their raw pointers are used only within that call. ridesARunningRide and inTheTowersSky answer
 * for a single item, while checkRidesAtRest walks the rides that stand still and appends one
 * failure for each thing found wrong. registerRideInvariants hands all three over and has to be
 * called before they can take part.
 */
#include "game/park/ride_invariants.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_path.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "game/interactables/character_manager.h"
#include "game/interactables/interactable_invariants.h"
#include "game/invariants.h"
#include "game/park/boat_scene.h"
#include "game/park/ferris_wheel.h"
#include "game/park/roller_coaster_curve.h"
#include "game/park/verticle_swing.h"

namespace game {
namespace {

// Tolerance for float positions and scales: a value up to 0.001 past a limit still passes.
constexpr float kSlack = 1e-3f;

// One ride of the scene as the rules see it.
struct Ride {
  // Kept as the base type; checkRidesAtRest casts it back to find the ferris wheel.
  const engine::Component* driver = nullptr;
  // Whatever hangs below this object is carried by the ride; when null, ridesARunningRide passes
  // the ride over.
  engine::GameObject* movingPart = nullptr;
  // Worked out differently for each ride: from its own state, its animator or its start button.
  bool running = false;
  // Holds no null entries, so the checks use the pointers untested.
  std::vector<engine::GameObject*> seatAreas;
  engine::GameObject* backButton = nullptr;
};

// A missing button or box reads as not tappable, which ridesOf takes for a running tower or
// coaster.
bool tappable(const engine::GameObject* button) {
  auto* box = button ? button->getComponent<engine::BoxCollider2D>() : nullptr;
  return box && box->enabled();
}

// The seat areas of a train or of the tower's seats: the children (or the cars' children) that
// carry a polygon collider.
void collectAreas(engine::GameObject* part, int depth, std::vector<engine::GameObject*>& out) {
  // `depth` is the number of further levels to search: 0 looks at the children alone, 1 at the
  // grandchildren too. A child that has a polygon is taken as an area and not searched any deeper,
  // so seats inside it are never mistaken for areas.
  if (!part) return;
  for (engine::Transform* child : part->transform().children()) {
    if (child->gameObject().getComponent<engine::PolygonCollider2D>()) {
      out.push_back(&child->gameObject());
    } else if (depth > 0) {
      collectAreas(&child->gameObject(), depth - 1, out);
    }
  }
}

std::vector<Ride> ridesOf(engine::World& world) {
  std::vector<Ride> out;
  for (BoatScene* b : world.findObjectsOfType<BoatScene>()) {
    Ride r{b, b->boat.get()};
    // Without a boat or an animator, running() alone decides.
    auto* animator = b->boat ? b->boat->getComponent<engine::Animator>() : nullptr;
    // Stopped, the boat still sails home before it is at rest.
    r.running =
        b->running() || (animator && animator->currentStateName() != animator->firstClipName());
    for (const auto& a : b->placingAreaForBoat) {
      if (a) r.seatAreas.push_back(a.get());
    }
    r.backButton = b->backbtnRef.get();
    out.push_back(r);
  }
  for (VerticleSwing* v : world.findObjectsOfType<VerticleSwing>()) {
    Ride r{v, v->seats.get(), !tappable(v->btn.get())};
    collectAreas(v->seats.get(), 1, r.seatAreas);
    r.backButton = v->backbtn.get();
    out.push_back(r);
  }
  for (rollerCoasterCurve* c : world.findObjectsOfType<rollerCoasterCurve>()) {
    // rollerCoasterCurve::update makes the start button untappable as the train leaves, so an
    // untappable button is read as a train under way.
    Ride r{c, c->seats.get(), !tappable(c->btn.get())};
    collectAreas(c->seats.get(), 1, r.seatAreas);
    r.backButton = c->backbtn.get();
    out.push_back(r);
  }
  for (FerrisWheel* f : world.findObjectsOfType<FerrisWheel>()) {
    Ride r{f, f->MainSwing.get(), f->turning()};
    for (const auto& a : f->forPlacingArea) {
      if (a) r.seatAreas.push_back(a.get());
    }
    r.backButton = f->backbtn.get();
    out.push_back(r);
  }
  return out;
}

// Looks at where the item hangs, not where it is: a rider counts as long as it sits below the
// moving part of a running ride, however far that part has travelled.
bool ridesARunningRide(const Interactable& item) {
  for (const Ride& r : ridesOf(item.world())) {
    if (r.running && r.movingPart && item.transform().isChildOf(&r.movingPart->transform())) {
      return true;
    }
  }
  return false;
}

// The drop tower takes the camera up the sky above its background (VerticalRoasterUp), and
// the finger can carry a character up there; let go, it falls back to the floor.
constexpr float kTowerSkyHeight = 10;

// Applies only in a scene with a drop tower and a known background, and only to an item in motion:
// carried itself, hanging from the carried object, or being tweened. A character left standing
// still up there gets no allowance.
bool inTheTowersSky(const Interactable& item) {
  if (item.world().findObjectsOfType<VerticleSwing>().empty()) return false;
  MainScript* dispatcher = MainScript::instance.get();
  auto* background = dispatcher && dispatcher->bgTransform
                         ? dispatcher->bgTransform->getComponent<engine::SpriteRenderer>()
                         : nullptr;
  if (!background) return false;
  const engine::GameObject* carried = ItemMover::selectedItem.get();
  const bool moving = (carried && (carried == &item.gameObject() ||
                                   item.transform().isChildOf(&carried->transform()))) ||
                      engine::tween::isTweening(item.transform());
  if (!moving) return false;
  const engine::Bounds room = background->bounds();
  const engine::Vec3 p = item.transform().position();
  // With the background's top at y 5, the band runs from 4.999 to 15, and sideways no wider than
  // the background plus the slack.
  return p.y >= room.max().y - kSlack && p.y <= room.max().y + kTowerSkyHeight &&
         p.x >= room.min().x - kSlack && p.x <= room.max().x + kSlack;
}

// Four significant digits keep the messages short: 12.3456 becomes "12.35".
std::string format(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", double(v));
  return buf;
}

void checkRidesAtRest(const InvariantContext& context, std::string_view rule,
                      std::vector<InvariantFailure>& failures) {
  MainScript* dispatcher = MainScript::instance.get();
  auto* background = dispatcher && dispatcher->bgTransform
                         ? dispatcher->bgTransform->getComponent<engine::SpriteRenderer>()
                         : nullptr;
  for (const Ride& r : ridesOf(context.world)) {
    // A running ride has its back button and seats locked on purpose, so the checks below would
    // fail it wrongly.
    if (r.running) continue;
    auto fail = [&](const engine::GameObject& o, const std::string& what) {
      failures.push_back({std::string(rule), engine::objectPath(o), what});
    };
    // A ride with no back button is passed over, but a back button that is hidden or lacks its
    // Button component fails just like a locked one.
    if (r.backButton) {
      auto* button = r.backButton->getComponent<engine::Button>();
      if (!r.backButton->activeInHierarchy() || !button || !button->interactable) {
        fail(*r.backButton, "the ride is at rest but the way back is shut");
      }
    }
    for (engine::GameObject* area : r.seatAreas) {
      auto* polygon = area->getComponent<engine::PolygonCollider2D>();
      if (polygon && !polygon->enabled()) fail(*area, "the ride is at rest but its seats are shut");
      for (engine::Transform* seat : area->transform().children()) {
        // Riders are looked for directly below each seat; other children, without a
        // CharacterManager, are skipped.
        for (engine::Transform* t : seat->children()) {
          auto* rider = t->gameObject().getComponent<CharacterManager>();
          if (!rider) continue;
          if (!rider->isAllowToDrag) fail(t->gameObject(), "cannot be taken off the ride at rest");
          // Only the position check needs the background, so the drag check above has already been
          // made without it.
          if (!background) continue;
          const engine::Bounds room = background->bounds();
          engine::Vec3 reach;
          // The collider's extents widen the room, so a rider partly over the edge still counts as
          // reachable. With the right edge at x 9 and an extent of 0.5, x 9.4 passes and 9.6
          // fails.
          if (auto* grip = t->gameObject().getComponent<engine::Collider2D>()) {
            reach = grip->bounds().extents;
          }
          const engine::Vec3 p = t->position();
          if (p.x < room.min().x - reach.x - kSlack || p.x > room.max().x + reach.x + kSlack ||
              p.y < room.min().y - reach.y - kSlack || p.y > room.max().y + reach.y + kSlack) {
            fail(t->gameObject(), "sits at (" + format(p.x) + ", " + format(p.y) +
                                      ") on the ride at rest, out of reach");
          }
        }
      }
    }
    // The cast gives null for the other rides, so size and place are checked on the wheel alone.
    if (auto* f = dynamic_cast<const FerrisWheel*>(r.driver); f && f->MainSwing) {
      const engine::Transform& swing = f->MainSwing->transform();
      // The distance covers all three axes together, so a scale of 1.002 on a single axis is
      // enough to fail.
      if (engine::Vec3::distance(swing.localScale(), {1, 1, 1}) > kSlack ||
          engine::Vec3::distance(swing.position(), {0, 0, 0}) > kSlack) {
        fail(*f->MainSwing, "the wheel at rest is not back to its full size and place");
      }
    }
  }
}

}  // namespace

void registerRideInvariants() {
  addInteractableHolder("rides a ride under way", ridesARunningRide);
  addInteractableHolder("is carried up in the drop tower's sky, or falls back from it",
                        inTheTowersSky);
  addInvariant("a ride at rest hands its riders back", checkRidesAtRest);
}

}  // namespace game
