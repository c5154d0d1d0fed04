#pragma once

#include <functional>

#include "engine/core/world.h"

namespace platform {

// A deterministic frame loop without a window: a fixed real delta per frame, no clock.
class HeadlessLoop {
 public:
  // 60 frames a second, the rate the window aims for.
  static constexpr float kDefaultFrameDelta = 1.0f / 60.0f;

  explicit HeadlessLoop(engine::World& world, float frameDelta = kDefaultFrameDelta)
      : world_(world), frameDelta_(frameDelta) {}

  using FrameHook = std::function<void(engine::World&)>;  // called after every frame

  void stepFrames(int frames, const FrameHook& afterFrame = {});
  // Runs frames until at least `seconds` of real time have passed.
  void runFor(double seconds, const FrameHook& afterFrame = {});
  float frameDelta() const { return frameDelta_; }
  double elapsed() const { return elapsed_; }

 private:
  engine::World& world_;
  float frameDelta_;
  double elapsed_ = 0;
};

}  // namespace platform
