#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_driver.h"

namespace engine {

class TweenHandle;
class TweenManager;

enum class LoopType {
  Restart,      // each cycle starts again from the start value
  Yoyo,         // every other cycle runs backwards, mirrored in time
  Incremental,  // each cycle starts where the last one ended
};

// One running tween: timing, easing, loops and callbacks around a driver that reads and writes
// the animated value. Owned by the TweenManager, which frees it once it is killed or completed;
// code keeps a TweenHandle, never a pointer.
//
// Each update: delay (once, before the first cycle), then on the first update after it the start
// value is read and onStart fires; then the value is written, onUpdate fires, onStepComplete fires
// once per cycle finished, and after the last cycle onComplete and onKill fire.
class Tween : public Object {
 public:
  using Callback = std::function<void()>;

  // `duration` is in seconds, or a speed in units (degrees) per second once set speed-based.
  Tween(Object& target, std::unique_ptr<TweenDriver> driver, float duration);
  ~Tween() override;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Object* target() const { return target_.get(); }
  // False once killed or completed, or once its target is gone.
  bool isActive() const { return !killed_ && !targetGone(); }
  bool isPlaying() const { return isActive() && !paused_; }
  // The delay is over and the start value has been read.
  bool isStarted() const { return started_; }
  int completedLoops() const { return completedLoops_; }
  // Destroyed, or on its way out this frame: nothing to animate and no callback should see it.
  bool targetGone() const;
  // Seconds per cycle; for a speed-based tween the computed one once started.
  float duration() const { return float(duration_); }
  // What it animates ("move", "scale", ...), as its driver says.
  std::string_view kind() const { return driver_->kind(); }
  bool isPaused() const { return paused_; }
  // Seconds of its own time until it completes: what is left of the delay, this cycle and the
  // cycles after it; below 0 for an endless one.
  double timeLeft() const;

 private:
  friend class TweenHandle;
  friend class TweenManager;

  enum class TargetKind { Transform, Component, GameObject, Other };

  void advance(double delta);
  void begin();
  // Jumps to the end of the last cycle and completes; infinite loops are only killed.
  void complete();
  // Stops where it is and fires onKill, or silently once its target is gone.
  void kill();
  // Marks the tween done and fires onComplete then onKill.
  void finish();
  // Fires a callback; returns false if the tween was killed from inside it.
  bool fire(const Callback& callback);
  float cycleFactor() const;
  bool runsBackwards(int cycle) const;

  Ref<Object> target_;
  TargetKind targetKind_;
  std::unique_ptr<TweenDriver> driver_;

  double duration_;
  Ease ease_ = Ease::OutQuad;
  float overshoot_ = kDefaultEaseOvershoot;
  float period_ = kDefaultElasticPeriod;
  double delay_ = 0;
  int loops_ = 1;  // -1: endless
  LoopType loopType_ = LoopType::Restart;
  bool speedBased_ = false;
  bool timeScaleIndependent_ = false;
  float timeScale_ = 1;

  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  double delayElapsed_ = 0;
  double cycleElapsed_ = 0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool killed_ = false;
};

}  // namespace engine
