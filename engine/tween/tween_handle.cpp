/*
 * Forwards settings and commands to a tween that may already have finished or been freed. Each
 * call looks the tween up again through live() and does nothing when that gives null, so a chain
 * of setters stays valid after the tween has ended. Settings go straight into the Tween's fields,
 * which the tween and its manager read on later updates.
 */
#include "engine/tween/tween_handle.h"

#include <utility>

#include "engine/core/check.h"

namespace engine {

// Null also for a tween that is killed but still waits for the manager to free it, and for one
// whose target is gone.
Tween* TweenHandle::live() const {
  Tween* t = tween_.get();
  return t && t->isActive() ? t : nullptr;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (Tween* t = live()) t->ease_ = ease;
  return *this;
}

TweenHandle& TweenHandle::setEase(Ease ease, float overshoot, float period) {
  if (Tween* t = live()) {
    t->ease_ = ease;
    t->overshoot_ = overshoot;
    t->period_ = period;
  }
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  // A negative delay counts as 0, whereas a negative scale in setTimeScale() leaves the old one in
  // place.
  if (!ENGINE_CHECK(seconds >= 0, "a tween's delay must not be negative")) seconds = 0;
  if (Tween* t = live(); t && !t->started_) t->delay_ = seconds;
  return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
  if (Tween* t = live()) {
    t->loops_ = loops < 0 ? -1 : loops == 0 ? 1 : loops;
    t->loopType_ = type;
  }
  return *this;
}

TweenHandle& TweenHandle::setSpeedBased(bool on) {
  if (Tween* t = live(); t && !t->started_) {
    // Tween::begin() divides the size of the change by this number, so it cannot be 0: 10 units at
    // speed 4 take 2.5 s.
    if (!ENGINE_CHECK(!on || t->duration_ > 0, "a speed-based tween needs a speed above 0")) {
      return *this;
    }
    t->speedBased_ = on;
  }
  return *this;
}

TweenHandle& TweenHandle::setTimeScaleIndependent(bool on) {
  if (Tween* t = live()) t->timeScaleIndependent_ = on;
  return *this;
}

TweenHandle& TweenHandle::setTimeScale(float scale) {
  if (!ENGINE_CHECK(scale >= 0, "a tween's time scale must not be negative")) return *this;
  if (Tween* t = live()) t->timeScale_ = scale;
  return *this;
}

TweenHandle& TweenHandle::onStart(Tween::Callback callback) {
  if (Tween* t = live()) t->onStart_ = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::onUpdate(Tween::Callback callback) {
  if (Tween* t = live()) t->onUpdate_ = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::onStepComplete(Tween::Callback callback) {
  if (Tween* t = live()) t->onStepComplete_ = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::onComplete(Tween::Callback callback) {
  if (Tween* t = live()) t->onComplete_ = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::onKill(Tween::Callback callback) {
  if (Tween* t = live()) t->onKill_ = std::move(callback);
  return *this;
}

void TweenHandle::kill(bool complete) {
  if (Tween* t = live()) {
    if (complete)
      t->complete();
    else
      t->kill();
  }
}

void TweenHandle::pause() {
  // The manager gives a paused tween no time, so its delay or cycle later resumes where it
  // stopped.
  if (Tween* t = live()) t->paused_ = true;
}

void TweenHandle::play() {
  if (Tween* t = live()) t->paused_ = false;
}

bool TweenHandle::isPlaying() const {
  Tween* t = live();
  return t && t->isPlaying();
}

}  // namespace engine
