// One-shot sounds when many start in one frame: a hundred props dropped at once each play
// their placed sound.
#include <benchmark/benchmark.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace {

void BM_OneShotsInOneFrame(benchmark::State& state) {
  engine::AudioClip pop{"sounds/pop.wav", "pop", {0.3f, 1, 44100, false}};
  engine::World world;
  auto* source = world.createObject("Main Camera")->addComponent<engine::AudioSource>();
  world.step(1.0f / 60);
  const int count = int(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) source->playOneShot(&pop);
    state.PauseTiming();
    world.step(1);  // every one has ended by the next round
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OneShotsInOneFrame)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
