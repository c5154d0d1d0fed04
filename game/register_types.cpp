/*
 * Gathers the registrations of all the game's subsystems behind three entry points: component
 * types, dump sections and rules of play. Each entry point just calls the subsystems' own
 * functions in turn and keeps no state here. They are separate because different runs need
 * different ones: reading a scene takes the types alone, while dumps and rule checks are extras.
 */
#include "game/register_types.h"

#include "engine/core/type_info.h"
#include "game/characters/character_invariants.h"
#include "game/characters/character_types.h"
#include "game/input/camera_controller.h"
#include "game/input/input_dump.h"
#include "game/input/input_invariants.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "game/interactables/device_invariants.h"
#include "game/interactables/exit_invariants.h"
#include "game/interactables/interactable_invariants.h"
#include "game/interactables/interactable_types.h"
#include "game/invariants.h"
#include "game/minigames/minigame_invariants.h"
#include "game/minigames/minigame_types.h"
#include "game/park/park_invariants.h"
#include "game/park/park_navigation_types.h"
#include "game/park/park_types.h"
#include "game/park/ride_invariants.h"
#include "game/park/ride_types.h"
#include "game/scenes/saved_scene_invariants.h"
#include "game/scenes/scene_dump.h"
#include "game/scenes/scene_invariants.h"
#include "game/scenes/scene_types.h"
#include "game/services/service_invariants.h"
#include "game/services/service_types.h"
#include "game/shell/game_values_dump.h"
#include "game/shell/menu_types.h"
#include "game/shell/shell_invariants.h"
#include "game/shell/shell_types.h"

namespace game {

// Every component type the scenes may name is registered here.
void registerAllTypes() {
  registerInteractableTypes();
  registerCharacterTypes();
  registerSceneTypes();
  registerMinigameTypes();
  registerServiceTypes();
  registerParkNavigationTypes();
  registerParkTypes();
  registerShellTypes();
  registerRideTypes();
  registerMenuTypes();
  // These three input components have no group function like the ones above. Asking for a type's
  // info is what registers it, which is why the results are not used.
  engine::typeInfoOf<MainScript>();
  engine::typeInfoOf<CameraController>();
  engine::typeInfoOf<ItemMover>();
}

// A subsystem that gains a dump section needs its call added here, or runs that rely on this
// function will not write it.
void registerAllDumpSections() {
  registerInputDumpSection();
  registerSceneDumpSection();
  registerGameValuesDumpSection();
}

// The engine's rules come first, then those of the game. A new subsystem's rules join the checks
// by a call in this list; registering its component types above does not bring them in.
void registerAllInvariants() {
  registerEngineInvariants();
  registerInputInvariants();
  registerInteractableInvariants();
  registerDeviceInvariants();
  registerCharacterInvariants();
  registerSceneInvariants();
  registerParkInvariants();
  registerMinigameInvariants();
  registerServiceInvariants();
  registerSavedSceneInvariants();
  registerParkNavigationInvariants();
  registerExitInvariants();
  registerShellInvariants();
  registerRideInvariants();
}

}  // namespace game
