#include "game/shell/bg_sound_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

void BgSoundController::describe(engine::TypeBuilder<BgSoundController>&) {}

void BgSoundController::awake() {
  if (instance && instance.get() != this) {
    world().destroy(&gameObject());
    return;
  }
  instance = this;
  world().dontDestroyOnLoad(&gameObject());
}

}  // namespace game
