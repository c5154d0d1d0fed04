// Time per frame of a scene of N objects, each with one per-frame component.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

class Spinner : public engine::Component {
 protected:
  // The angle grows by 90 degrees per second of world time, so a deltaTime of 1/60 adds 1.5
  // degrees; it is not wrapped at 360.
  void update() override {
    angle_ += 90.0f * world().time().deltaTime;
    transform().setLocalEulerAngles({0, 0, angle_});
  }

 private:
  float angle_ = 0;
};

void BM_WorldFrame(benchmark::State& state) {
  engine::World world;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = world.createObject("spinner");
    // Rows of 100, one unit apart: object 250 sits at (50, 2).
    go->transform().setPosition({float(i % 100), float(i / 100), 0});
    go->addComponent<Spinner>();
  }
  world.step(1.0f / 60);  // starts
  for (auto _ : state) world.step(1.0f / 60);
  // Counts one item per object per frame, so the reported rates for 1000 and 10000 objects can be
  // compared directly.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WorldFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroyScene(benchmark::State& state) {
  // One world serves all iterations, so its construction stays out of the timing.
  engine::World world;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) world.createObject("obj")->addComponent<Spinner>();
    world.destroySceneObjects();
    world.step(1.0f / 60);
  }
}
BENCHMARK(BM_CreateAndDestroyScene)->Unit(benchmark::kMillisecond);

}  // namespace
