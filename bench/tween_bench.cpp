// Frame cost of the tween pass with many tweens running at once.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "platform/headless/headless_loop.h"

namespace {

// A busy scene has a few hundred tweens; this is far past that, to show how the pass scales.
constexpr int kConcurrentTweens = 10000;

// One frame of a world where every object runs an endless world-position move, so the count
// stays the same however many frames the benchmark takes.
void BM_ConcurrentMoveTweens(benchmark::State& state) {
  const int count = int(state.range(0));
  engine::World world;
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = world.createObject("Mover")->transform();
    t.setPosition({float(i % 100), float(i / 100), 0});
    engine::tween::move(t, {float(i % 100) + 5, float(i / 100) - 3, 0}, 1.0f + float(i % 7) * 0.1f)
        .setLoops(-1, engine::LoopType::Yoyo);
  }
  platform::HeadlessLoop loop(world);
  loop.stepFrames(1);  // every tween reads its start value
  for (auto _ : state) loop.stepFrames(1);
  state.counters["tweens"] = double(count);
  state.counters["tweens/s"] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ConcurrentMoveTweens)->Arg(kConcurrentTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
