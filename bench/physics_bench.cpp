// Cost of the 2D physics queries as the number of colliders grows. Colliders are spread at a
// constant density (one per 16 square units) over a square that grows with their number, so a
// query of fixed size meets about the same number of shapes: the broad phase must keep the cost
// nearly flat. The endless ray crosses the whole square, so its hits grow with the square's side.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"

namespace {

// Square units of scene per collider: about a prop's footprint with room around it.
constexpr float kAreaPerCollider = 16.0f;
// Query sizes the game uses: drop searches of a fraction of a unit, downward floor casts.
constexpr float kProbeRadius = 0.5f;
constexpr float kShortRay = 20.0f;
// Query points drawn in advance, so the loop measures the query alone.
constexpr int kProbeCount = 1024;

struct Field {
  std::unique_ptr<engine::World> world;
  float side = 0;
  std::vector<engine::Vec2> points;
  std::vector<engine::Vec2> directions;
};

Field makeField(int count) {
  Field f;
  f.world = std::make_unique<engine::World>();
  f.side = std::sqrt(float(count) * kAreaPerCollider);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(0, f.side);
  std::uniform_real_distribution<float> unit(0.3f, 1.5f);
  std::uniform_real_distribution<float> angle(0, 6.2831853f);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = f.world->createObject("prop");
    go->transform().setPosition({coord(rng), coord(rng), 0});
    go->transform().setEulerAngles({0, 0, angle(rng) * 57.29578f});
    switch (i % 3) {
      case 0:
        go->addComponent<engine::BoxCollider2D>()->size = {unit(rng), unit(rng)};
        break;
      case 1:
        go->addComponent<engine::CircleCollider2D>()->radius = unit(rng) * 0.5f;
        break;
      default: {
        float s = unit(rng);
        go->addComponent<engine::PolygonCollider2D>()->points = {
            {0, 0}, {s, 0}, {s, s * 0.4f}, {s * 0.4f, s * 0.4f}, {s * 0.4f, s}, {0, s}};
      }
    }
  }
  for (int i = 0; i < kProbeCount; ++i) {
    f.points.push_back({coord(rng), coord(rng)});
    float a = angle(rng);
    f.directions.push_back({std::cos(a), std::sin(a)});
  }
  f.world->system<engine::Physics2D>().syncTransforms();  // shapes built before timing
  return f;
}

void BM_OverlapCircleAll(benchmark::State& state) {
  Field f = makeField(int(state.range(0)));
  engine::Physics2D& physics = f.world->system<engine::Physics2D>();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto hits = physics.overlapCircleAll(f.points[i++ % f.points.size()], kProbeRadius);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/query"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_OverlapCircleAll)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllShort(benchmark::State& state) {
  Field f = makeField(int(state.range(0)));
  engine::Physics2D& physics = f.world->system<engine::Physics2D>();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    size_t k = i++ % f.points.size();
    auto hits = physics.raycastAll(f.points[k], f.directions[k], kShortRay);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/query"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_RaycastAllShort)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// "No length limit", as the drop resolution's downward casts.
void BM_RaycastAllEndless(benchmark::State& state) {
  Field f = makeField(int(state.range(0)));
  engine::Physics2D& physics = f.world->system<engine::Physics2D>();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    size_t k = i++ % f.points.size();
    auto hits = physics.raycastAll(f.points[k], {0, -1});
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/query"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_RaycastAllEndless)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A query right after one collider moved: the world hands the physics the transforms that
// moved, so the catch-up re-reads that one collider and no longer looks at those that stayed.
void BM_OverlapAfterOneMove(benchmark::State& state) {
  Field f = makeField(int(state.range(0)));
  engine::Physics2D& physics = f.world->system<engine::Physics2D>();
  engine::Transform& mover = f.world->roots().front()->gameObject().transform();
  size_t i = 0;
  for (auto _ : state) {
    mover.setPosition({f.points[i % f.points.size()].x, f.points[i % f.points.size()].y, 0});
    auto hits = physics.overlapCircleAll(f.points[i++ % f.points.size()], kProbeRadius);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_OverlapAfterOneMove)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
