/*
 * Requests the bar controller's type info and drops the result, the request itself being the
 * registration.
 */
#include "game/characters/character_types.h"

#include "engine/core/type_info.h"
#include "game/characters/character_bar_controller.h"

namespace game {

void registerCharacterTypes() {
  engine::typeInfoOf<CharacterBarController>();
}

}  // namespace game
