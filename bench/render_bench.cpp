// A frame's draw list: a room-sized scene (a few hundred sprites) and a crowded one, built from
// scratch and kept by the render system, to see how the per-frame cost grows.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Props of three parts each (a body and two children), spread over the three sorting layers
// with mixed orders and depths, some drawn sliced, like a busy building scene.
struct SpriteScene {
  explicit SpriteScene(int spriteCount) {
    engine::SpriteDef def;
    def.texturePath = "art/prop.svg";
    def.textureWidth = def.textureHeight = 128;
    def.rect = {0, 0, 128, 128};
    def.border = {16, 16, 16, 16};
    sprite = std::make_unique<engine::Sprite>(def);
    const char* layers[] = {"Default", "Default", "Default", "Character_Layer", "Drag_Layer"};
    engine::Random& random = world.random();
    engine::Transform* body = nullptr;
    for (int i = 0; i < spriteCount; ++i) {
      engine::GameObject* go = world.createObject("part", i % 3 == 0 ? nullptr : body);
      if (i % 3 == 0) body = &go->transform();
      go->transform().setLocalPosition(
          {random.range(-10.0f, 10.0f), random.range(-5.0f, 5.0f), float(random.range(0, 3))});
      go->transform().setLocalEulerAngles({0, 0, random.range(-30.0f, 30.0f)});
      auto* sr = go->addComponent<engine::SpriteRenderer>();
      sr->setSprite(sprite.get());
      sr->setSortingLayerName(layers[random.range(0, 5)]);
      sr->setSortingOrder(random.range(0, 1000));
      if (i % 10 == 0) {
        sr->setDrawMode(engine::SpriteDrawMode::Sliced);
        sr->setSize({3, 1});
      }
    }
  }
  engine::World world;
  std::unique_ptr<engine::Sprite> sprite;
};

void BM_BuildDrawList(benchmark::State& state) {
  SpriteScene scene(int(state.range(0)));
  engine::DrawList list;
  for (auto _ : state) {
    engine::buildDrawList(scene.world, list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The list a frame actually gets: the render system keeps its renderers in order and moves only
// what changed, here one part re-sorted and one prop carried (a drag) each frame.
void BM_KeptDrawList(benchmark::State& state) {
  SpriteScene scene(int(state.range(0)));
  engine::RenderSystem& render = engine::RenderSystem::of(scene.world);
  render.rebuild();
  auto parts = scene.world.roots();
  engine::Transform& carried = *parts.front();
  auto* resorted = parts.back()->gameObject().getComponent<engine::SpriteRenderer>();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    carried.setPosition({float(frame % 100) / 10, 0, 0});
    resorted->setSortingOrder(frame % 1000);
    render.rebuild();
    benchmark::DoNotOptimize(render.drawList().items.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeptDrawList)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
