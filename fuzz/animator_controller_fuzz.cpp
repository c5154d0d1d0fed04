// Any bytes as an animator controller file (its clips from the real content): reading it gives
// a controller or one error; a controller plays on a small rig while its parameters change.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/support/animated_rig.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startGame();
  const std::string path =
      fuzz::writeContentFile("fuzz/rig.controller.json", fuzz::asText(data, size));
  {
    engine::World world;
    if (engine::Animator* animator = fuzz::loadAnimatedRig(world, path)) {
      if (!animator->controller) std::abort();
      fuzz::playRig(world, *animator, 2.0f);
    }
  }
  fuzz::endInput();
  return 0;
}
