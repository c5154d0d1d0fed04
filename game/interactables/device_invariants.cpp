/*
 * Three checks walk the world's lockers and generators and append a failure for each breach, made
 * of the rule text they were given, an object's path and a short reason. A breach does not end a
 * check, so one pass can report several. The checks share no state and can run in any order;
 * registerDeviceInvariants pairs each with its rule text.
 */
#include "game/interactables/device_invariants.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/object_path.h"
#include "engine/tween/tweens.h"
#include "game/interactables/interactable.h"
#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/scene_exit.h"
#include "game/invariants.h"

namespace game {
namespace {

// Unlike checkOpenLockers this ignores context.settled, so the rule must hold even while something
// is moving. A locker in any state other than close is skipped.
void checkClosedLockers(const InvariantContext& context, std::string_view rule,
                        std::vector<InvariantFailure>& failures) {
  for (LockerObject* locker : context.world.findObjectsOfType<LockerObject>()) {
    if (locker->CurrentState() != lockerState::close) continue;
    const std::string lockerPath = engine::objectPath(locker->gameObject());
    for (Interactable* item : locker->contents()) {
      if (item->isAllowToDrag) {
        failures.push_back({std::string(rule), engine::objectPath(item->gameObject()),
                            "can be dragged out of the closed locker " + lockerPath});
      }
    }
    // Empty references and areas that are disabled or inactive pass; only an area that is both
    // present and active breaks the rule.
    for (const auto& area : locker->arrayOfAreaUnderConsidration) {
      if (area && area->isActiveAndEnabled()) {
        failures.push_back({std::string(rule), engine::objectPath(area->gameObject()),
                            "takes drops although its locker " + lockerPath + " is closed"});
      }
    }
  }
}

void checkOpenLockers(const InvariantContext& context, std::string_view rule,
                      std::vector<InvariantFailure>& failures) {
  if (!context.settled) return;  // a swing or a drop may still be under way
  // Saving for leaving has locked every locker, open or not, and the room is going.
  if (scene_exit::aWayOutIsUnderWay(context.world)) return;
  for (LockerObject* locker : context.world.findObjectsOfType<LockerObject>()) {
    if (locker->CurrentState() != lockerState::open) continue;
    // An angle-based locker can already read as open while its transform is still tweening, so its
    // contents are not judged until that tween ends.
    if (locker->isAngleBased && engine::tween::isTweening(locker->transform())) continue;
    const std::string lockerPath = engine::objectPath(locker->gameObject());
    for (Interactable* item : locker->contents()) {
      if (!item->isAllowToDrag) {
        failures.push_back({std::string(rule), engine::objectPath(item->gameObject()),
                            "is stuck in the open locker " + lockerPath});
      }
    }
  }
}

void checkPools(const InvariantContext& context, std::string_view rule,
                std::vector<InvariantFailure>& failures) {
  for (ObjectGenerator* generator : context.world.findObjectsOfType<ObjectGenerator>(true)) {
    const std::string path = engine::objectPath(generator->gameObject());
    const auto& pool = generator->arrayOfObjectsHolding;
    for (size_t i = 0; i < pool.size(); ++i) {
      // The reference is tested first because the next branch calls through it. Each entry
      // therefore gets at most one failure, and the number reported is its position in the pool,
      // from 0.
      if (!pool[i]) {
        failures.push_back(
            {std::string(rule), path, "pool object " + std::to_string(i) + " was destroyed"});
      } else if (!pool[i]->getComponent<Interactable>()) {
        failures.push_back({std::string(rule), path,
                            "pool object " + std::to_string(i) + " (\"" + pool[i]->name() +
                                "\") is not interactable"});
      }
    }
    // An index equal to the pool size is accepted, as one past the last entry. With a pool of 5, 0
    // to 5 pass while -1 and 6 fail; with an empty pool only 0 passes.
    if (generator->currentIndexToActive < 0 ||
        size_t(generator->currentIndexToActive) > pool.size()) {
      failures.push_back({std::string(rule), path,
                          "its next index " + std::to_string(generator->currentIndexToActive) +
                              " lies outside its pool of " + std::to_string(pool.size())});
    }
  }
}

}  // namespace

void registerDeviceInvariants() {
  addInvariant("nothing shut in a closed locker can be taken out or dropped in",
               checkClosedLockers);
  addInvariant("an open locker gives up all it holds", checkOpenLockers);
  addInvariant("a generator's pool holds only live interactables", checkPools);
}

}  // namespace game
