#include "platform/headless/headless_loop.h"

namespace platform {

void HeadlessLoop::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    world_.step(frameDelta_);
    elapsed_ += frameDelta_;
  }
}

void HeadlessLoop::runFor(float seconds) {
  double end = elapsed_ + double(seconds) - 1e-9;
  while (elapsed_ < end) stepFrames(1);
}

}  // namespace platform
