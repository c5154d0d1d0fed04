/*
 * Answers the pick-up and release events of the Interactable on the same object with a tilt,
 * particles and a looping sound. Enabling subscribes and disabling unsubscribes; listenedTo_ keeps
 * the item subscribed to, so the handlers are removed from that same one. start() stores the angle
 * that a release returns to.
 */
#include "game/interactables/interactable_event_handler.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/interactables/interactable.h"
#include "game/shell/sound_manager.h"

namespace game {

void InteractableEventHandler::describe(engine::TypeBuilder<InteractableEventHandler>& t) {
  engine::fields(t)
      .heading("For Rotation")
      .field("rotationAngle", &InteractableEventHandler::rotationAngle, {.min = -360, .max = 360})
      .heading("For Particle System")
      .field("grainPS", &InteractableEventHandler::grainPS)
      .heading("For Sound")
      .field("soundToPlay", &InteractableEventHandler::soundToPlay);
}

void InteractableEventHandler::onEnable() {
  auto* item = getComponent<Interactable>();
  if (!item) {
    engine::logWarning("interactables", "InteractableEventHandler on \"" + gameObject().name() +
                                            "\" has no Interactable to follow");
    return;
  }
  item->OnTouchDown.add(this, &InteractableEventHandler::OnTouchDown);
  item->OnTouchEnded.add(this, &InteractableEventHandler::OnTouchEnded);
  listenedTo_ = item;
}

void InteractableEventHandler::onDisable() {
  if (Interactable* item = listenedTo_.get()) {
    item->OnTouchDown.remove(this, &InteractableEventHandler::OnTouchDown);
    item->OnTouchEnded.remove(this, &InteractableEventHandler::OnTouchEnded);
  }
  listenedTo_ = nullptr;
}

void InteractableEventHandler::start() {
  initialAngle = transform().eulerAngles().z;
}

void InteractableEventHandler::OnTouchDown() {
  // The angle is a target, not an addition: an object at 15 degrees with rotationAngle at 30 ends
  // at 30, not 45.
  engine::tween::rotate(transform(), {0, 0, rotationAngle}, kTiltOutSeconds);
  if (grainPS) grainPS->play();
  if (soundToPlay && SoundManager::instance) SoundManager::instance->PlayLoop(soundToPlay);
}

void InteractableEventHandler::OnTouchEnded() {
  engine::tween::rotate(transform(), {0, 0, initialAngle}, kTiltBackSeconds);
  if (grainPS) grainPS->stop();
  // The same test as on pick-up, so an object without a sound of its own does not stop a loop it
  // never started.
  if (soundToPlay && SoundManager::instance) SoundManager::instance->StopLoop();
}

}  // namespace game
