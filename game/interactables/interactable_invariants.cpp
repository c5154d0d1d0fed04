/*
 * Checks that draggable objects are where a player can use them, and reports those that are not.
 * Registration passes checkInteractables to the invariant system and fills two lists of named
 * tests: holders excuse a position off the room, inactive reasons excuse an object that is
 * switched off. A table of objects once found active outlives each run, which lets a later run
 * tell a switched-off object from one that started off. Other subsystems extend both lists through
 * the add functions.
 */
#include "game/interactables/interactable_invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_path.h"
#include "engine/ui/canvas.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "game/interactables/dummy_btn.h"
#include "game/interactables/interactable.h"
#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/scene_exit.h"
#include "game/interactables/switcher_object.h"
#include "game/invariants.h"

namespace game {
namespace {

// Float slack on depth and bounds, in world units.
constexpr float kSlack = 1e-3f;

// The name is only the key by which addNamed replaces a test; failures never mention it.
struct Named {
  std::string name;
  InteractableTest test;
};

// Built on the first call, so a subsystem may add a test at any time without depending on
// initialization order between source files.
std::vector<Named>& holders() {
  static std::vector<Named> all;
  return all;
}
std::vector<Named>& inactiveReasons() {
  static std::vector<Named> all;
  return all;
}

// A name already in the list gets its test replaced in place, so registering twice leaves one
// entry instead of two.
void addNamed(std::vector<Named>& list, std::string name, InteractableTest test) {
  for (Named& n : list) {
    if (n.name == name) {
      n.test = std::move(test);
      return;
    }
  }
  list.push_back({std::move(name), std::move(test)});
}

// An empty list excuses nothing. Tests run in the order they were added and stop at the first that
// holds.
bool anyHolds(const std::vector<Named>& list, const Interactable& item) {
  for (const Named& n : list) {
    if (n.test(item)) return true;
  }
  return false;
}

// Interactables seen active at least once: one switched off afterwards needs a reason. Holding
// the reference keeps its life block, so a freed object's address is never taken for another.
std::unordered_map<const engine::LifeBlock*, engine::Ref<engine::GameObject>>& seenActive() {
  static std::unordered_map<const engine::LifeBlock*, engine::Ref<engine::GameObject>> seen;
  return seen;
}

// Four significant digits, for messages only: 12.3456 becomes "12.35".
std::string format(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", double(v));
  return buf;
}

// Compares by identity from `of` up to the root, starting with `of` itself, so an object counts as
// its own ancestor here.
bool isSelfOrAncestor(const engine::Transform& candidate, const engine::Transform& of) {
  for (const engine::Transform* t = &of; t; t = t->parent()) {
    if (t == &candidate) return true;
  }
  return false;
}

// Half the size of what a finger can touch of the object: its colliders, else its sprite.
engine::Vec3 touchableHalfSize(const engine::GameObject& go) {
  engine::Vec3 half;
  for (auto* c : go.getComponents<engine::Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    const engine::Vec3 e = c->bounds().extents;
    // Each axis keeps its own maximum: colliders of 0.5 x 0.2 and 0.3 x 0.4 give 0.5 x 0.4.
    half = {std::max(half.x, e.x), std::max(half.y, e.y), 0};
  }
  if (half.x > 0 || half.y > 0) return half;
  if (auto* sprite = go.getComponent<engine::SpriteRenderer>()) return sprite->bounds().extents;
  return half;
}

// On false `out` is left untouched, and the caller skips the room test.
bool backgroundBounds(engine::Bounds& out) {
  MainScript* dispatcher = MainScript::instance.get();
  if (!dispatcher || !dispatcher->bgTransform) return false;
  auto* sprite = dispatcher->bgTransform->getComponent<engine::SpriteRenderer>();
  if (!sprite) return false;
  out = sprite->bounds();
  return true;
}

void checkInteractables(const InvariantContext& context, std::string_view rule,
                        std::vector<InvariantFailure>& failures) {
  auto& seen = seenActive();
  // References to destroyed objects test false; dropping them releases their life blocks, so the
  // table does not grow with every object ever seen.
  std::erase_if(seen, [](const auto& entry) { return !entry.second; });
  engine::Bounds background;
  const bool bounded = backgroundBounds(background);
  for (Interactable* item : context.world.findObjectsOfType<Interactable>(true)) {
    engine::GameObject& go = item->gameObject();
    auto fail = [&](const std::string& what) {
      failures.push_back({std::string(rule), engine::objectPath(go), what});
    };
    if (!go.activeInHierarchy()) {
      // An object that has been off since the scene began is not in the table and passes. One that
      // stays off without a reason is reported again on each run, because its entry remains.
      if (seen.count(go.life().get()) && !anyHolds(inactiveReasons(), *item)) {
        fail("was switched off, and no game rule says why");
      }
      continue;
    }
    // Recorded before the position tests, so an object that fails them still counts as seen
    // active. Adding it again changes nothing.
    seen.emplace(go.life().get(), &go);
    const engine::Vec3 p = item->transform().position();
    // Must come before the comparisons below: those with NaN are false, so such a position would
    // pass them unnoticed.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      fail("its position is not a finite number");
      continue;
    }
    // No early exit here, so one object can be reported both for its depth and for being off the
    // room.
    if (std::fabs(p.z) > kSlack) fail("stands at depth " + format(p.z) + ", not 0");
    if (!bounded || go.getComponentInParent<engine::Canvas>(true)) continue;
    // The carry follows the finger sideways without limit, keeping the grab offset, so an object
    // grabbed by its edge (or just beside it, within the pick radius) and carried to the room's
    // edge may stand half past it; what matters is that a finger can still reach it.
    const float pick = ItemMover::kPickRadius;
    // With a background ending at x = 10, a half width of 0.5 and, say, a pick radius of 0.3, the
    // object's centre may stand as far as 10.8, plus the slack.
    const engine::Vec3 reach = touchableHalfSize(go) + engine::Vec3{pick, pick, 0};
    const engine::Vec3 lo = background.min() - reach, hi = background.max() + reach;
    const bool offTheRoom =
        p.x < lo.x - kSlack || p.x > hi.x + kSlack || p.y < lo.y - kSlack || p.y > hi.y + kSlack;
    // The holders search the scene, so they are asked only about an object that needs them.
    if (offTheRoom && !anyHolds(holders(), *item)) {
      // The message gives the background's bare edges, without the reach that was allowed on top.
      fail("stands at (" + format(p.x) + ", " + format(p.y) + "), off the background (" +
           format(background.min().x) + " .. " + format(background.max().x) + ", " +
           format(background.min().y) + " .. " + format(background.max().y) + ")");
    }
  }
}

}  // namespace

bool isOnAHolder(const Interactable& item) {
  return anyHolds(holders(), item);
}

void addInteractableHolder(std::string name, InteractableTest holds) {
  addNamed(holders(), std::move(name), std::move(holds));
}

void addInactiveReason(std::string name, InteractableTest explains) {
  addNamed(inactiveReasons(), std::move(name), std::move(explains));
}

// The tests run long after this returns, so the lambdas capture nothing and find the world through
// the object they are given.
void registerInteractableInvariants() {
  addInvariant("every interactable is in play", checkInteractables);
  // A garment hung on a display slot waits where its slot sent it, out of the room.
  addInteractableHolder("hangs on a display slot", [](const Interactable& item) {
    for (auto* slot : item.gameObject().world().findObjectsOfType<DummyBtn>(true)) {
      // Both conditions count: a slot that still refers to the garment but is not handling it
      // excuses nothing.
      if (slot->IsHandling && slot->foldedObject.get() == &item.gameObject()) return true;
    }
    return false;
  });
  addInactiveReason("waits in a generator's pool", [](const Interactable& item) {
    const engine::GameObject& go = item.gameObject();
    for (auto* generator : go.world().findObjectsOfType<ObjectGenerator>(true)) {
      for (const auto& pooled : generator->arrayOfObjectsHolding) {
        // Handing an object out does not remove it from the pool array, so this also covers one
        // that was handed out earlier.
        if (pooled.get() == &go) return true;
      }
    }
    return false;
  });
  addInactiveReason("lies in a closed locker that hides its areas", [](const Interactable& item) {
    const engine::GameObject& go = item.gameObject();
    for (auto* locker : go.world().findObjectsOfType<LockerObject>(true)) {
      if (!locker->isToHideAlsoWhenClosed || locker->CurrentState() != lockerState::close) continue;
      for (const auto& area : locker->arrayOfAreaUnderConsidration) {
        // Switching an area off takes everything below it out of play, at whatever depth, hence
        // the walk up through the ancestors.
        if (area && isSelfOrAncestor(area->transform(), go.transform())) return true;
      }
    }
    return false;
  });
  addInactiveReason("lies in a locker locked for leaving the scene", [](const Interactable& item) {
    const engine::GameObject& go = item.gameObject();
    // LockObjects hides the areas without changing the locker's state, so the closed test above
    // misses an open locker here. This asks for a departure under way instead.
    if (!scene_exit::aWayOutIsUnderWay(go.world())) return false;
    for (auto* locker : go.world().findObjectsOfType<LockerObject>(true)) {
      if (!locker->isToHideAlsoWhenClosed) continue;
      for (const auto& area : locker->arrayOfAreaUnderConsidration) {
        if (area && isSelfOrAncestor(area->transform(), go.transform())) return true;
      }
    }
    return false;
  });
  addInactiveReason("is switched off by a switch", [](const Interactable& item) {
    const engine::GameObject& go = item.gameObject();
    for (auto* switcher : go.world().findObjectsOfType<SwitcherObject>(true)) {
      for (const auto& object : switcher->arrayOfToTurnOn) {
        // Membership in the switch's list is enough; the switch's present state is not consulted.
        if (object && isSelfOrAncestor(object->transform(), go.transform())) return true;
      }
    }
    return false;
  });
}

}  // namespace game
