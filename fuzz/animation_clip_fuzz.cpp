// Any bytes as an animation clip file: reading it gives a clip or one error; a clip samples at
// any time, and plays on an animator over a small rig, events included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>

#include "engine/anim/animation_clip_loader.h"
#include "fuzz/support/animated_rig.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr const char* kPath = "fuzz/clip.anim.json";

void sampleEverywhere(const engine::AnimationClip& clip) {
  const float length = clip.length();
  const float times[] = {0,  length / 2,         length,
                         -1, length * 3 + 0.25f, std::numeric_limits<float>::max()};
  for (float t : times) {
    (void)clip.sampleTime(t);
    for (const auto& track : clip.tracks()) {
      std::visit([t](const auto& curve) { (void)curve.sample(t); }, track.curve);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startGame();
  fuzz::writeContentFile(kPath, fuzz::asText(data, size));
  std::string error;
  auto clip = engine::loadAnimationClipFile(fuzz::contentFolder() / kPath, kPath, error);
  if (!clip) {
    if (error.empty()) std::abort();
  } else {
    sampleEverywhere(*clip);
    engine::World world;
    engine::Animator* animator = fuzz::loadAnimatedRig(world, kPath);
    if (!animator) std::abort();  // the clip read alone; the rig must take it too
    fuzz::playRig(world, *animator, 1.5f);
  }
  fuzz::endInput();
  return 0;
}
