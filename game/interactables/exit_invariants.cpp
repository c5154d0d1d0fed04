/*
 * Checks the ways out and the splash curtain for states that must not occur, and appends an entry
 * to the failure list for each breach. registerExitInvariants() hands over the two checks; each
 * scans the world and reports the rule, the object's path and what is wrong.
 */
#include "game/interactables/exit_invariants.h"

#include <string>

#include "engine/core/world.h"
#include "engine/scene/object_path.h"
#include "game/interactables/back_button_script.h"
#include "game/interactables/door_scripts.h"
#include "game/interactables/scene_exit.h"
#include "game/invariants.h"
#include "game/shell/splash_controller.h"

namespace game {
namespace {

// A template, because doors and back buttons are read through the same four methods and need no
// common base for it.
template <class Exit>
void checkExit(const Exit& exit, std::string_view rule, std::vector<InvariantFailure>& failures) {
  auto fail = [&](std::string what) {
    failures.push_back({std::string(rule), engine::objectPath(exit.gameObject()), std::move(what)});
  };
  if (exit.leaving() && !exit.exitUnderWay()) {
    fail("has begun to leave but neither waits nor loads: the child is stuck");
  }
  // Failed loads are subtracted, so a retry is legal: two begun with one failed gives 1 and
  // passes, while two begun with none failed gives 2 and is reported.
  if (exit.exitsBegun() - exit.exitsFailed() > 1) {
    fail("left " + std::to_string(exit.exitsBegun() - exit.exitsFailed()) + " times in one visit");
  }
}

void checkExits(const InvariantContext& context, std::string_view rule,
                std::vector<InvariantFailure>& failures) {
  for (const DoorScripts* door : context.world.findObjectsOfType<DoorScripts>(true)) {
    checkExit(*door, rule, failures);
  }
  for (const BackButtonScript* back : context.world.findObjectsOfType<BackButtonScript>(true)) {
    checkExit(*back, rule, failures);
  }
}

void checkCurtain(const InvariantContext& context, std::string_view rule,
                  std::vector<InvariantFailure>& failures) {
  for (const SplashController* splash : context.world.findObjectsOfType<SplashController>()) {
    // A shut curtain is no failure in itself; it is expected while an exit is under way.
    if (!splash->isClosed()) continue;
    if (!scene_exit::aWayOutIsUnderWay(context.world)) {
      failures.push_back({std::string(rule), engine::objectPath(splash->gameObject()),
                          "is shut over the scene with no way out on its way"});
    }
  }
}

}  // namespace

void registerExitInvariants() {
  addInvariant("a way out, once begun, leaves once", checkExits);
  addInvariant("the curtain never stays shut over a scene one can play", checkCurtain);
}

}  // namespace game
