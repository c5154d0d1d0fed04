// The park scene controller: a frame of the real park while a child is carried, and a pick and
// a drop among 1,000 draggable objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "engine/tween/tweens.h"
#include "game/interactables/draggable_object_data.h"
#include "game/register_types.h"
#include "game/scenes/main_controller.h"

namespace {

// Simulated time handed to each timed step; it stays fixed however long the step really takes, so
// every iteration advances the world equally.
constexpr float kFrame = 1.0f / 60;

// Builds a square sprite at 100 pixels per unit: 0.5 gives a 50 x 50 rect, 100 gives 10,000 x
// 10,000. The caller owns the result and gives renderers only the raw pointer, so it must keep the
// sprite for as long as they draw.
std::unique_ptr<engine::Sprite> squareSprite(float units) {
  engine::SpriteDef def;
  def.texturePath = "bench/square.png";
  def.textureWidth = def.textureHeight = units * 100;
  def.rect = {0, 0, units * 100, units * 100};
  return std::make_unique<engine::Sprite>(def);
}

// Plays one whole frame with exactly one event for finger 0. `down` wins over `up`, and with both
// false the finger moves. The event goes in after beginFrame() and before the step, so that this
// step sees it.
void feed(engine::World& world, engine::Vec2 px, bool down, bool up) {
  auto& input = world.system<engine::Input>();
  input.beginFrame();
  if (down)
    input.touchDown(0, px);
  else if (up)
    input.touchUp(0, px);
  else
    input.touchMove(0, px);
  world.step(kFrame);
}

// One frame of the real park while a finger carries a child back and forth over the lawn.
void BM_ParkFrameWithADrag(benchmark::State& state) {
  engine::Log::instance().clear();
  engine::registerEngineModules();
  game::registerAllTypes();
  engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  engine::World world;
  engine::Screen::of(world).setSize(1280, 800);
  auto& scenes = world.system<engine::SceneManager>();
  scenes.setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  scenes.loadScene("3.Park");
  // loadScene() only asks for the scene; these two steps load it and play its first frame, so the
  // lookup of the child has to come after them.
  world.step(0);
  world.step(kFrame);
  engine::GameObject* kid = world.find("Sam");
  if (!kid) {
    state.SkipWithError("the park did not load");
    return;
  }
  engine::Vec3 s = engine::Camera::main(world)->worldToScreenPoint(kid->transform().position());
  // The touch goes down outside the loop, so the timing covers carrying alone and not the pick.
  feed(world, {s.x, s.y}, true, false);
  float dy = 0;
  for (auto _ : state) {
    // Offsets run 5, 10, ... 305, then jump back to 0 in a single frame; the same value is added
    // to x and y, so the path is a diagonal.
    dy = dy > 300 ? 0 : dy + 5;
    feed(world, {s.x + dy, s.y + dy}, false, false);
  }
}
BENCHMARK(BM_ParkFrameWithADrag)->Unit(benchmark::kMicrosecond);

// 1,000 listed objects, each allowed on 20 of 200 areas with four points; the finger picks the
// last one listed (every earlier entry is tested first) and lets it go over its area. Timed: the
// frame of the pick and the frame of the drop, with the slide onto the point started.
void BM_PickAndDropAmongAThousandObjects(benchmark::State& state) {
  engine::Log::instance().clear();
  engine::World world;
  engine::Screen::of(world).setSize(1280, 800);
  auto sprite = squareSprite(0.5f);
  auto background = squareSprite(100);
  game::MainController* controller = nullptr;
  std::vector<engine::PolygonCollider2D*> areas;
  {
    engine::World::BuildScope build(world);
    engine::GameObject* bg = world.createObject("Background");
    bg->addComponent<engine::SpriteRenderer>()->setSprite(background.get());
    engine::GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    controller = cam->addComponent<game::MainController>();
    controller->bgTransform = &bg->transform();
    for (int i = 0; i < 200; ++i) {
      engine::GameObject* a = world.createObject("Area" + std::to_string(i));
      // Twenty areas a row, 4 units apart: area 0 is at (-40, -20), area 199 at (36, 16). Each is
      // 3 x 2, so none overlap.
      a->transform().setPosition({float(i % 20) * 4 - 40, float(i / 20) * 4 - 20, 0});
      auto* c = a->addComponent<engine::PolygonCollider2D>();
      c->setPoints({{-1.5f, -1}, {1.5f, -1}, {1.5f, 1}, {-1.5f, 1}});
      for (int k = 0; k < 4; ++k) {
        engine::GameObject* p = world.createObject("Point", &a->transform());
        // The points sit at x = -1.2, -0.4, 0.4 and 1.2 within the area.
        p->transform().setLocalPosition({float(k) * 0.8f - 1.2f, 0, 0});
      }
      areas.push_back(c);
    }
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject* o = world.createObject("Object" + std::to_string(i));
      // Forty a row, from y = 22 up, clear of the areas, whose top edge is at 17. The spacing of 1
      // by 0.7 exceeds the 0.5 sprite, so a finger meets one object only.
      o->transform().setPosition({float(i % 40) - 40, float(i / 40) * 0.7f + 22, 0});
      auto* r = o->addComponent<engine::SpriteRenderer>();
      r->setSprite(sprite.get());
      auto* data = o->addComponent<game::DraggableObjectData>();
      // Steps of 9 give 20 different areas: object 999 gets 199, 8, 17 and so on up to 170.
      for (int k = 0; k < 20; ++k)
        data->arrayOfAreasWithCanCollide.push_back(areas[size_t((i + k * 9) % 200)]);
      controller->arrayOfObjectsToDrag.push_back(r);
    }
  }
  world.step(kFrame);
  engine::GameObject* last = &controller->arrayOfObjectsToDrag.back()->gameObject();
  auto* data = last->getComponent<game::DraggableObjectData>();
  engine::Transform& target = areas[0]->transform();
  // Area 0 is not among the last object's own 20, so it takes the place of the final entry, area
  // 170.
  data->arrayOfAreasWithCanCollide.back() = areas[0];
  auto* camera = engine::Camera::main(world);
  const engine::Vec3 home = last->transform().position();
  for (auto _ : state) {
    state.PauseTiming();
    // Undoes the previous drop: the slide is stopped first, or it would go on moving the object
    // after it is put back, and the object is detached from the point it was dropped on.
    engine::tween::kill(last->transform());
    last->transform().setParent(nullptr);
    last->transform().setPosition(home);
    camera->transform().setPosition({home.x, home.y, -10});
    // Both screen points depend on the camera, so they are worked out after it is placed. The drop
    // aims at (-39.7, -19.9), inside area 0 and nearest its third point.
    engine::Vec3 from = camera->worldToScreenPoint(home);
    engine::Vec3 to = camera->worldToScreenPoint(target.position() + engine::Vec3{0.3f, 0.1f, 0});
    state.ResumeTiming();
    feed(world, {from.x, from.y}, true, false);
    state.PauseTiming();
    // The carrying frame runs with the timer paused; only the frames of the press and the release
    // count.
    feed(world, {to.x, to.y}, false, false);
    state.ResumeTiming();
    feed(world, {to.x, to.y}, false, true);
  }
  // Each iteration starts by clearing the parent, so a parent here can only come from the last
  // drop.
  if (last->transform().parent() == nullptr) state.SkipWithError("the drop found no point");
}
BENCHMARK(BM_PickAndDropAmongAThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
