/*
 * Compares the seat's child count with the last known state each frame and writes the animator's
 * parameter only on a change; a seat empty from the start writes nothing.
 */
#include "game/park/for_tiger_swing_animation.h"

#include "engine/core/field.h"
#include "engine/core/transform.h"

namespace game {

void forTigerSwingAnimation::describe(engine::TypeBuilder<forTigerSwingAnimation>& t) {
  engine::fields(t).field("AnimationToTurnOn", &forTigerSwingAnimation::AnimationToTurnOn);
}

void forTigerSwingAnimation::update() {
  const bool taken = transform().childCount() > 0;
  if (taken == isTurnedOn) return;
  isTurnedOn = taken;
  if (AnimationToTurnOn) AnimationToTurnOn->setBool(kPlayingParameter, taken);
}

}  // namespace game
