#include "platform/headless/headless_loop.h"

#include "engine/input/input.h"

namespace platform {

void HeadlessLoop::stepFrames(int frames, const FrameHook& afterFrame) {
  auto& input = world_.system<engine::Input>();
  for (int i = 0; i < frames; ++i) {
    // As the window does every frame: last frame's edges end even when nothing read them.
    // Events fed since the last step are kept.
    input.beginFrame();
    world_.step(frameDelta_);
    elapsed_ += frameDelta_;
    if (afterFrame) afterFrame(world_);
  }
}

void HeadlessLoop::runFor(double seconds, const FrameHook& afterFrame) {
  double end = elapsed_ + seconds - 1e-9;
  while (elapsed_ < end) stepFrames(1, afterFrame);
}

}  // namespace platform
