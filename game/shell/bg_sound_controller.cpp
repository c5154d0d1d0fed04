#include "game/shell/bg_sound_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

void BgSoundController::describe(engine::TypeBuilder<BgSoundController>&) {}

void BgSoundController::awake() {
  // One that is on its way out (the title's old music, destroyed by the new title's MainScene as
  // it wakes) is no longer the tune that plays: this one takes over.
  if (instance && instance.get() != this && !instance->isBeingDestroyed()) {
    world().destroy(&gameObject());
    return;
  }
  instance = this;
  world().dontDestroyOnLoad(&gameObject());
}

}  // namespace game
