/*
 * Plays one of two clips on the object's animator and tells whether that clip has run to its end.
 * On start it fetches the animator and opens at once; opening and closing share play(), and the
 * two queries share finished(). No flag records which clip is running, so the animator's current
 * state is the only record.
 */
#include "game/shell/splash_controller.h"

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void SplashController::describe(engine::TypeBuilder<SplashController>& t) {
  t.method("OpenSplash", &SplashController::OpenSplash);
  t.method("CloseSplash", &SplashController::CloseSplash);
  engine::fields(t)
      .field("openingAnimation", &SplashController::openingAnimation)
      .field("closingAnimation", &SplashController::closingAnimation);
}

void SplashController::start() {
  myAnimator = getComponent<engine::Animator>();
  OpenSplash();
}

void SplashController::OpenSplash() {
  play(openingAnimation);
}

void SplashController::CloseSplash() {
  play(closingAnimation);
}

void SplashController::play(const engine::Ref<engine::AnimationClip>& clip) {
  // A door may close the curtain before the curtain's own first frame.
  if (!myAnimator) myAnimator = getComponent<engine::Animator>();
  if (!myAnimator || !clip) {
    engine::logWarning("shell", "SplashController \"" + gameObject().name() +
                                    "\" has no animator or no clip to play");
    return;
  }
  myAnimator->play(clip->name());
}

bool SplashController::finished(const engine::Ref<engine::AnimationClip>& clip) const {
  const engine::Animator* animator = myAnimator.get();
  // The name is compared because the time belongs to whichever state is current: with the opening
  // clip at 1, isClosed() is still false.
  return animator && clip && animator->currentStateName() == clip->name() &&
         animator->normalizedTime() >= 1;
}

bool SplashController::isClosed() const {
  return finished(closingAnimation);
}

bool SplashController::isOpen() const {
  return finished(openingAnimation);
}

}  // namespace game
