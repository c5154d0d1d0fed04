#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Frame deltas are floats summed in double; a cycle or delay this close to its end counts as
// ended, so 0.1 s steps end a 2.5 s tween on the 25th step and not one step late.
constexpr double kTimeSlack = 1e-5;  // seconds

}  // namespace

Tween::Tween(Object& target, std::unique_ptr<TweenDriver> driver, float duration)
    : target_(&target), driver_(std::move(driver)), duration_(duration) {
  if (!ENGINE_CHECK(duration >= 0, "a tween's duration (or speed) must not be negative")) {
    duration_ = 0;
  }
  if (dynamic_cast<Transform*>(&target))
    targetKind_ = TargetKind::Transform;
  else if (dynamic_cast<Component*>(&target))
    targetKind_ = TargetKind::Component;
  else if (dynamic_cast<GameObject*>(&target))
    targetKind_ = TargetKind::GameObject;
  else
    targetKind_ = TargetKind::Other;
}

Tween::~Tween() = default;

bool Tween::targetGone() const {
  Object* o = target_.get();
  if (!o) return true;
  switch (targetKind_) {
    case TargetKind::Transform:
      return static_cast<Transform*>(o)->gameObject().isBeingDestroyed();
    case TargetKind::Component:
      return static_cast<Component*>(o)->isBeingDestroyed();
    case TargetKind::GameObject:
      return static_cast<GameObject*>(o)->isBeingDestroyed();
    case TargetKind::Other:
      return false;
  }
  return false;
}

double Tween::timeLeft() const {
  if (loops_ < 0) return -1;
  const double delay = started_ ? 0 : std::max(0.0, delay_ - delayElapsed_);
  const double cycle = std::max(0.0, duration_ - cycleElapsed_);
  return delay + cycle + double(std::max(0, loops_ - completedLoops_ - 1)) * duration_;
}

bool Tween::fire(const Callback& callback) {
  if (callback) {
    // Called through a copy: the callback may replace itself on this very tween.
    Callback running = callback;
    running();
  }
  return !killed_;
}

bool Tween::runsBackwards(int cycle) const {
  return loopType_ == LoopType::Yoyo && cycle % 2 == 1;
}

float Tween::cycleFactor() const {
  float u = duration_ > 0 ? float(cycleElapsed_ / duration_) : 1.0f;
  if (runsBackwards(completedLoops_)) u = 1 - u;
  return easeFactor(ease_, u, float(duration_), overshoot_, period_);
}

void Tween::begin() {
  started_ = true;
  driver_->begin();
  if (speedBased_) {
    float size = driver_->changeSize();
    if (size >= 0) duration_ = size / duration_;
  }
  fire(onStart_);
}

void Tween::advance(double delta) {
  if (!started_) {
    delayElapsed_ += delta;
    if (delayElapsed_ < delay_ - kTimeSlack) return;
    // What is left of this frame after the delay goes into the first cycle.
    delta = std::max(0.0, delayElapsed_ - delay_);
    begin();
    if (killed_) return;
  }

  const bool endless = loops_ < 0;
  bool finished = false;
  int cyclesEnded = 0;
  cycleElapsed_ += delta;
  while (cycleElapsed_ >= duration_ - kTimeSlack) {
    if (!endless && completedLoops_ + 1 >= loops_) {
      finished = true;
      break;
    }
    cycleElapsed_ = std::max(0.0, cycleElapsed_ - duration_);
    ++completedLoops_;
    ++cyclesEnded;
    if (loopType_ == LoopType::Incremental) driver_->shift();
    // An endless zero-length tween ends one cycle per frame instead of spinning here forever.
    if (duration_ <= 0) break;
  }

  // The last cycle lands exactly on its end: the start again for a yoyo's backward cycle.
  const float endFactor = runsBackwards(completedLoops_) ? 0.0f : 1.0f;
  driver_->apply(finished ? endFactor : cycleFactor());
  if (!fire(onUpdate_)) return;
  for (int i = 0; i < cyclesEnded; ++i) {
    if (!fire(onStepComplete_)) return;
  }
  if (!finished) return;
  if (!fire(onStepComplete_)) return;
  finish();
}

void Tween::complete() {
  // An endless tween has no end to jump to; one whose target went away has nothing to write.
  if (killed_ || loops_ < 0 || targetGone()) {
    kill();
    return;
  }
  if (!started_) {
    begin();
    if (killed_) return;
  }
  if (loopType_ == LoopType::Incremental) {
    for (int cycle = completedLoops_; cycle < loops_ - 1; ++cycle) driver_->shift();
  }
  driver_->apply(runsBackwards(loops_ - 1) ? 0.0f : 1.0f);
  finish();
}

void Tween::finish() {
  completedLoops_ = loops_;
  killed_ = true;
  // Killed first, so nothing done from these callbacks can complete or kill it a second time.
  Callback complete = std::move(onComplete_);
  Callback killed = std::move(onKill_);
  if (complete) complete();
  if (killed) killed();
}

void Tween::kill() {
  if (killed_) return;
  killed_ = true;
  // A tween whose target went away stops silently: no callback should see that target.
  if (targetGone()) return;
  Callback killed = std::move(onKill_);
  if (killed) killed();
}

}  // namespace engine
