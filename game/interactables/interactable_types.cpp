#include "game/interactables/interactable_types.h"

#include "engine/core/type_info.h"
#include "game/interactables/interactable.h"
#include "game/interactables/placing_object_data.h"

namespace game {

void registerInteractableTypes() {
  engine::typeInfoOf<Interactable>();
  engine::typeInfoOf<PlacingObjectData>();
}

}  // namespace game
