#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_handle.h"

namespace game::park {

// The park's drop receivers (mouth, bin, ticket slot, coin slot) each raise a static flag from
// the moment they take a released object until their capture tween completes, so that the
// scene controller does not let the object fall as well. A capture can also end without
// completing: its object is destroyed (food thrown in the bin while it is being eaten, the scene
// left mid-way) or another receiver takes the object and pauses its tween. The flag would then
// stay set for the rest of the run, and nothing let go in any park scene would fall again.
//
// The watch runs before every frame's updates and clears a receiver's flag once none of the
// captures that raised it can still complete. It never raises a flag, and a capture that
// completes clears the flag itself, as before.
//
// The scene controller asks only whether a receiver took the object released in this very
// frame (takenThisFrame), not whether some capture is still running: while the flags stayed up
// for a whole capture, anything else let go in the air during that second (a child dropped in
// the sky just after another was fed) stayed hanging there instead of falling.
class CaptureWatch : public engine::WorldSystem {
 public:
  explicit CaptureWatch(engine::World&) {}
  // The world going away ends every capture in flight: their flags go down with it.
  ~CaptureWatch() override;

  // Set by every capture, in the frame the finger lifts; lowered before the next frame.
  static inline bool takenThisFrame = false;

  // A receiver took the released object: `capture` is the tween whose completion lowers `flag`.
  static void hold(engine::World& world, bool& flag, engine::TweenHandle capture);
  // Captures that may still complete.
  size_t inFlight() const { return captures_.size(); }

  void beforeUpdate(engine::World&) override;

 private:
  struct Capture {
    bool* flag;
    engine::TweenHandle tween;
  };
  std::vector<Capture> captures_;
};

}  // namespace game::park
