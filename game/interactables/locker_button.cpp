/*
 * Turns a press into one shared state for the listed lockers, each of which then runs its own
 * transition.
 */
#include "game/interactables/locker_button.h"

#include "engine/core/field.h"
#include "game/input/camera_controller.h"
#include "game/shell/sound_manager.h"

namespace game {

void LockerButton::describe(engine::TypeBuilder<LockerButton>& t) {
  engine::fields(t)
      .field("arrayOfLockers", &LockerButton::arrayOfLockers)
      .heading("For Sounds")
      .field("tappingSound", &LockerButton::tappingSound);
}

void LockerButton::OnTapDown() {
  // Set before the early return, so a button without lockers still holds the pan until release.
  CameraController::stop = true;
  const LockerObject* first = nullptr;
  for (const engine::Ref<LockerObject>& locker : arrayOfLockers) {
    if (locker) {
      first = locker.get();
      break;
    }
  }
  if (!first) return;
  SoundManager::PlayEffectIfAny(tappingSound);
  // One state for all, so doors that belong together never end up half open.
  const lockerState next =
      first->CurrentState() == lockerState::close ? lockerState::open : lockerState::close;
  // If the first is closed and the second already open, both get open, and the second replays its
  // opening.
  for (const engine::Ref<LockerObject>& locker : arrayOfLockers) {
    if (locker) locker->CurrentState(next);
  }
}

void LockerButton::onPointerUp() {
  CameraController::stop = false;
}

}  // namespace game
