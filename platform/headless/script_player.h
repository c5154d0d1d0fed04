#pragma once

#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/input_script.h"

namespace platform {

// Plays a scripted touch through the engine's input service, as a finger on a touch screen
// would: each finger step lasts one frame, a wait lasts as many frames as its seconds need.
class ScriptPlayer {
 public:
  using FrameHook = HeadlessLoop::FrameHook;

  ScriptPlayer(engine::World& world, std::vector<ScriptStep> steps, float frameDelta);

  // Plays every step, then keeps running for `extraSeconds`.
  void playAll(float extraSeconds, const FrameHook& afterFrame = {});
  double elapsed() const { return loop_.elapsed(); }

 private:
  engine::Vec2 screenPoint(const ScriptStep& s) const;

  engine::World& world_;
  std::vector<ScriptStep> steps_;
  HeadlessLoop loop_;
  engine::Vec2 fingerAt_;
  bool fingerDown_ = false;
};

}  // namespace platform
