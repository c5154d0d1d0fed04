#include "platform/headless/headless_loop.h"

namespace platform {

void HeadlessLoop::stepFrames(int frames, const FrameHook& afterFrame) {
  for (int i = 0; i < frames; ++i) {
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
