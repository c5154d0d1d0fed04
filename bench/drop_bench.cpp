// Drop resolution against a crowded scene, and a frame of the living room during a drag.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "engine/tween/tweens.h"
#include "game/interactables/interactable.h"
#include "game/interactables/placing_object_data.h"
#include "game/register_types.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// One sprite serves every renderer in the crowded scene, handed out as a raw pointer while the
// benchmark keeps the owner.
std::unique_ptr<engine::Sprite> squareSprite() {
  engine::SpriteDef def;
  def.texturePath = "bench/square.png";
  def.textureWidth = def.textureHeight = 50;
  def.rect = {0, 0, 50, 50};
  return std::make_unique<engine::Sprite>(def);
}

// 1,000 areas with two points each and 5,000 props spread over a 200 x 100 unit room; the
// released prop lists 20 areas and lands on the one under it.
void BM_DropResolutionInACrowdedScene(benchmark::State& state) {
  engine::World world;
  auto sprite = squareSprite();
  std::vector<game::PlacingObjectData*> areas;
  {
    engine::World::BuildScope build(world);
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject* a = world.createObject("area");
      // Fifty columns 4 units apart and twenty rows 5 apart: area 370 falls in column 20 and row
      // 7, so it stands at (-20, -15).
      a->transform().setPosition({float(i % 50) * 4 - 100, float(i / 50) * 5 - 50, 0});
      a->addComponent<engine::BoxCollider2D>()->setSize({2, 1});
      auto* pod = a->addComponent<game::PlacingObjectData>();
      pod->isManualMode = true;
      for (int k = 0; k < 2; ++k) {
        engine::GameObject* p = world.createObject("point", &a->transform());
        p->transform().setLocalPosition({float(k) - 0.5f, 0, 0});
        pod->arrayOfPoints.push_back(p);
      }
      areas.push_back(pod);
    }
    for (int i = 0; i < 5000; ++i) {
      engine::GameObject* o = world.createObject("prop");
      // A hundred columns and fifty rows, both 2 units apart, cover x from -100 to 98 and y from
      // -50 to 48, the same ground as the areas.
      o->transform().setPosition({float(i % 100) * 2 - 100, float(i / 100) * 2 - 50, 0});
      o->addComponent<engine::SpriteRenderer>()->setSprite(sprite.get());
      o->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
      o->addComponent<game::Interactable>();
    }
  }
  engine::GameObject* dropped = world.createObject("dropped");
  dropped->addComponent<engine::SpriteRenderer>()->setSprite(sprite.get());
  dropped->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
  auto* item = dropped->addComponent<game::Interactable>();
  // Steps of 37 spread the list over the room; the last index, 19 * 37 = 703, stays below the
  // 1,000 areas made above.
  for (int i = 0; i < 20; ++i) {
    item->arrayOfAreasToCollideWith.push_back(
        areas[size_t(i * 37)]->getComponent<engine::Collider2D>());
  }
  // This is entry 10 of the list, so the prop comes down on an area it may collide with.
  engine::Vec3 target = areas[37 * 10]->transform().position();
  world.step(kFrame);
  for (auto _ : state) {
    // Clears any parent the previous drop gave the prop, so that each pass starts alike.
    dropped->transform().setParent(nullptr);
    // The offset is smaller than the area's half size of 1 x 0.5, so the prop lands inside the
    // area but away from its middle.
    dropped->transform().setPosition(target + engine::Vec3{0.2f, 0.1f, 0});
    item->InteractedWith();
    // No frame runs in this loop, so a tween begun by a drop would never finish and could pile up;
    // it is killed off the clock.
    state.PauseTiming();
    engine::tween::kill(dropped->transform());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DropResolutionInACrowdedScene)->Unit(benchmark::kMicrosecond);

// One frame of the real living room while a finger carries the teddy back and forth.
void BM_LivingRoomFrameWithADrag(benchmark::State& state) {
  engine::Log::instance().clear();
  engine::registerEngineModules();
  game::registerAllTypes();
  engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  engine::World world;
  engine::Screen::of(world).setSize(1280, 800);
  auto& scenes = world.system<engine::SceneManager>();
  scenes.setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  scenes.loadScene("6.1.BuildingScene");
  world.step(0);
  world.step(kFrame);
  engine::GameObject* teddy = world.find("Teddy");
  if (!teddy) {
    state.SkipWithError("living room did not load");
    return;
  }
  auto* camera = engine::Camera::main(world);
  // Touches are given in screen pixels, so the teddy's world position is converted first to put
  // the finger on it.
  engine::Vec3 s = camera->worldToScreenPoint(teddy->transform().position());
  auto& input = world.system<engine::Input>();
  input.beginFrame();
  input.touchDown(0, {s.x, s.y});
  world.step(kFrame);
  float dx = 0;
  for (auto _ : state) {
    // The offset runs 5, 10 and so on up to 205, then snaps to 0 in one frame; finger 0 is never
    // lifted.
    dx = dx > 200 ? 0 : dx + 5;
    input.beginFrame();
    input.touchMove(0, {s.x + dx, s.y});
    world.step(kFrame);
  }
}
BENCHMARK(BM_LivingRoomFrameWithADrag)->Unit(benchmark::kMicrosecond);

}  // namespace
