#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_driver.h"
#include "engine/tween/tween_handle.h"

namespace engine {

// The engine service that runs every tween of a world: `world.system<TweenManager>()`.
//
// Once per frame, after update and routines, each tween advances by the frame's scaled delta
// (real delta for time-scale-independent ones) times the manager's and its own time scale.
// A tween whose delta is zero is skipped entirely, so time scale 0 freezes tweens, delays
// included. Tweens update in creation order, so where two write the same value the later one
// wins; tweens made during the pass (from a callback) first update on the next frame.
//
// Tweens are not tied to the life of their target, except that a tween whose target has been
// destroyed, or is being destroyed this frame, stops silently: no more writes, no callbacks.
class TweenManager : public WorldSystem {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Starts a tween of `target` (what kill/pause/play by target match) run by `driver`, which
  // must only touch that target. `duration` in seconds (or a speed, once set speed-based).
  TweenHandle add(Object& target, std::unique_ptr<TweenDriver> driver, float duration);

  // By target: every live tween whose target is exactly this object. Each returns how many
  // tweens it acted on.
  // Without complete: stops them where they are, without onComplete. With complete: each first
  // jumps to its end and completes, except endless loops, which are only killed.
  int kill(const Object& target, bool complete = false);
  int pause(const Object& target);
  // Resumes paused tweens; they go on for the rest of their time.
  int play(const Object& target);
  bool isTweening(const Object& target, bool onlyPlaying = false) const;

  // Stops every tween without completing it (a scene being left).
  void killAll();
  // Live tweens, paused ones included.
  size_t activeCount() const;
  // The live tweens in creation order, for dumps and checks; valid until the next frame or
  // the next tween is added.
  std::vector<const Tween*> liveTweens() const;

  // Multiplies the delta of every tween, on top of the world's time scale.
  void setTimeScale(float scale);
  float timeScale() const { return timeScale_; }

  void afterUpdate(World& world) override;

 private:
  void freeKilled();

  std::vector<std::unique_ptr<Tween>> tweens_;  // in creation order
  float timeScale_ = 1;
};

}  // namespace engine
