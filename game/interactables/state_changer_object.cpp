/*
 * Steps through one of two lists, chosen by isSpriteBased, with touchCount as the shared position.
 * start looks up the renderer and the animator and warns of a setup that can show nothing, but
 * taps keep working, since OnTapDown checks each reference before using it. A press sets the
 * shared CameraController::stop and the release clears it, so the two pointer events belong
 * together.
 */
#include "game/interactables/state_changer_object.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "game/input/camera_controller.h"
#include "game/shell/sound_manager.h"

namespace game {

void StateChangerObject::describe(engine::TypeBuilder<StateChangerObject>& t) {
  t.method("OnTapDown", &StateChangerObject::OnTapDown);
  engine::fields(t)
      .field("isSpriteBased", &StateChangerObject::isSpriteBased)
      .field("arrayOfSpritesToChangeWith", &StateChangerObject::arrayOfSpritesToChangeWith)
      .field("arrayOfAnimatioinClips", &StateChangerObject::arrayOfAnimatioinClips)
      .heading("For Sounds")
      .field("tappingSound", &StateChangerObject::tappingSound)
      .field("touchCount", &StateChangerObject::touchCount, {.hidden = true});
}

void StateChangerObject::start() {
  mySpriteRenderer = getComponent<engine::SpriteRenderer>();
  myAnimator = getComponent<engine::Animator>();
  const std::string name = "StateChangerObject \"" + gameObject().name() + "\"";
  // An empty list is tested first and gives the only warning, because a missing component does not
  // matter when there is nothing to show.
  if (entryCount() == 0) {
    engine::logWarning("interactables", name + " has no " +
                                            (isSpriteBased ? "pictures" : "animations") +
                                            " to cycle; its taps only sound");
  } else if (isSpriteBased ? !mySpriteRenderer : !myAnimator) {
    engine::logWarning("interactables",
                       name + " has no " + (isSpriteBased ? "sprite renderer" : "animator") +
                           " to show its " + (isSpriteBased ? "pictures" : "animations") + " on");
  }
}

size_t StateChangerObject::entryCount() const {
  return isSpriteBased ? arrayOfSpritesToChangeWith.size() : arrayOfAnimatioinClips.size();
}

void StateChangerObject::OnTapDown() {
  CameraController::stop = true;
  // Played before the list is looked at, so an object with an empty list still sounds.
  SoundManager::PlayEffectIfAny(tappingSound);
  const size_t count = entryCount();
  // Nothing to cycle through: the count stays where it is, so a saved scene replays nothing.
  if (count == 0) return;
  // A count below zero can only come from a damaged saved file; it starts the cycle again.
  if (touchCount < 0 || size_t(touchCount) >= count) touchCount = 0;
  const size_t i = size_t(touchCount);
  if (isSpriteBased) {
    if (mySpriteRenderer) mySpriteRenderer->setSprite(arrayOfSpritesToChangeWith[i]);
  } else if (myAnimator && arrayOfAnimatioinClips[i]) {
    myAnimator->play(arrayOfAnimatioinClips[i]->name());
  }
  // The count moves on even when nothing could be shown, so an empty clip entry costs one tap and
  // does not hold up the cycle. With three entries, the tap that shows entry 2 leaves 3 here, and
  // the next tap turns that into 0 before using it.
  ++touchCount;
}

void StateChangerObject::onPointerUp() {
  CameraController::stop = false;
}

}  // namespace game
