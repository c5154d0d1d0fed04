/*
 * Requests the engine's type information for each interactive component and discards the results,
 * because only the registration that comes with the request is wanted. The calls create no
 * components and touch no scene. They have to run before a scene file that names one of these
 * types is loaded.
 */
#include "game/interactables/interactable_types.h"

#include "engine/core/type_info.h"
#include "game/interactables/attacher_objects.h"
#include "game/interactables/back_button_script.h"
#include "game/interactables/bathroom.h"
#include "game/interactables/character_manager.h"
#include "game/interactables/cloth_attacher_objects.h"
#include "game/interactables/cloth_changing.h"
#include "game/interactables/door_scripts.h"
#include "game/interactables/draggable_object_data.h"
#include "game/interactables/dummy_btn.h"
#include "game/interactables/folded.h"
#include "game/interactables/hinge_machines_objects.h"
#include "game/interactables/interactable.h"
#include "game/interactables/interactable_event_handler.h"
#include "game/interactables/locker_button.h"
#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/placing_object_data.h"
#include "game/interactables/state_changer_object.h"
#include "game/interactables/switcher_object.h"
#include "game/interactables/thread_renderer.h"

namespace game {

// A new component that scene files should name needs its own call here, along with its header
// above. Defining describe and kTypeName in the class does not add it to this list.
void registerInteractableTypes() {
  engine::typeInfoOf<Interactable>();
  engine::typeInfoOf<PlacingObjectData>();
  engine::typeInfoOf<LockerObject>();
  engine::typeInfoOf<LockerButton>();
  engine::typeInfoOf<SwitcherObject>();
  engine::typeInfoOf<StateChangerObject>();
  engine::typeInfoOf<ObjectGenerator>();
  engine::typeInfoOf<AttacherObjects>();
  engine::typeInfoOf<ThreadRenderer>();
  engine::typeInfoOf<CharacterManager>();
  engine::typeInfoOf<ClothAttacherObjects>();
  engine::typeInfoOf<Folded>();
  engine::typeInfoOf<ClothChanging>();
  engine::typeInfoOf<DummyBtn>();
  engine::typeInfoOf<InteractableEventHandler>();
  engine::typeInfoOf<HingeMachinesObjects>();
  engine::typeInfoOf<DraggableObjectData>();
  engine::typeInfoOf<DoorScripts>();
  engine::typeInfoOf<Bathroom>();
  engine::typeInfoOf<BackButtonScript>();
}

}  // namespace game
