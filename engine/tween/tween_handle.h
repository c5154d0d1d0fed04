#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

// A checked handle to a tween, safe to keep: once the tween is killed, completed or freed every
// setter does nothing and every query answers as for a finished tween. Setters chain:
//   tween::move(t, to, 0.25f).setEase(Ease::OutBack).setDelay(0.5f).onComplete([] { ... });
// Timing settings (ease, delay, loops, speed) are meant to be set right after creation, before
// the tween's first update.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(Tween* tween) : tween_(tween) {}

  TweenHandle& setEase(Ease ease);
  // `overshoot` is the back overshoot or elastic amplitude; `period` the elastic period in
  // seconds, 0 meaning 0.3 of the duration.
  TweenHandle& setEase(Ease ease, float overshoot, float period = kDefaultElasticPeriod);
  // Seconds before the first cycle; it does not repeat with the loops. Ignored once started.
  TweenHandle& setDelay(float seconds);
  // Number of cycles, -1 for endless (below -1 too); 0 counts as 1.
  TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
  // Reads the duration given at creation as a speed, per second, and turns it into a duration
  // when the tween starts: distance for moves, degrees for rotations, |change| for numbers, and
  // 1/speed for colours whatever the change. Jumps keep their duration. Ignored once started.
  TweenHandle& setSpeedBased(bool on = true);
  // Runs on real time, so it keeps going at time scale 0 (a pause dialog's own animation).
  TweenHandle& setTimeScaleIndependent(bool on = true);
  // Multiplies this tween's delta, on top of the world's and the manager's scales.
  TweenHandle& setTimeScale(float scale);

  TweenHandle& onStart(Tween::Callback callback);
  TweenHandle& onUpdate(Tween::Callback callback);
  TweenHandle& onStepComplete(Tween::Callback callback);
  TweenHandle& onComplete(Tween::Callback callback);
  TweenHandle& onKill(Tween::Callback callback);

  // Stops the tween where it is (onKill runs, onComplete does not). With complete, it first
  // jumps to its end and completes, unless it loops endlessly.
  void kill(bool complete = false);
  void pause();
  void play();

  bool isActive() const { return live() != nullptr; }
  bool isPlaying() const;
  // The live tween for a query right now (duration, loops done); null once it is finished.
  // Not to be kept: the manager frees finished tweens.
  Tween* get() const { return live(); }

 private:
  Tween* live() const;
  Ref<Tween> tween_;
};

}  // namespace engine
