// The shop's games at play: a frame of each maze while the ball follows a finger that jumps
// across walls, and a frame of the claw machine with the joystick held and every doll's body
// awake.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "engine/setup/pointer_picking.h"
#include "game/register_types.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void feed(engine::World& world, engine::Vec2 px, bool down) {
  auto& input = world.system<engine::Input>();
  input.beginFrame();
  if (down)
    input.touchDown(0, px);
  else
    input.touchMove(0, px);
  world.step(kFrame);
}

bool openScene(engine::World& world, const std::string& name) {
  engine::Log::instance().clear();
  engine::registerEngineModules();
  game::registerAllTypes();
  engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  engine::Screen::of(world).setSize(1280, 800);
  engine::installPointerPicking(world);
  auto& scenes = world.system<engine::SceneManager>();
  scenes.setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  scenes.loadScene(name);
  world.step(0);
  world.step(kFrame);
  return scenes.activeSceneName() == name;
}

engine::Vec2 screenOf(engine::World& world, engine::Vec3 p) {
  engine::Vec3 s = engine::Camera::main(world)->worldToScreenPoint(p);
  return {s.x, s.y};
}

// After the hint, the finger holds the ball and every frame jumps to another far corner of the
// screen, so the ball is pulled hard against walls and along corridors. The goal is switched
// off so the scene stays.
void BM_MazeFrameWithAFastFinger(benchmark::State& state) {
  engine::World world;
  const std::string scene = "13.MazeGame " + std::to_string(state.range(0));
  if (!openScene(world, scene)) {
    state.SkipWithError("the maze did not load");
    return;
  }
  world.find("Goal")->setActive(false);
  for (int f = 0; f < 200; ++f) world.step(kFrame);  // past the hint's three seconds
  feed(world, screenOf(world, world.find("ball")->transform().position()), true);
  const engine::Vec2 corners[] = {{40, 40}, {1240, 760}, {1240, 40}, {40, 760}, {640, 400}};
  size_t i = 0;
  for (auto _ : state) feed(world, corners[i++ % std::size(corners)], false);
  if (world.system<engine::SceneManager>().activeSceneName() != scene)
    state.SkipWithError("the maze was left");
}
BENCHMARK(BM_MazeFrameWithAFastFinger)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The joystick held, right then left, so the claw slides and its tweens start afresh every
// frame, while every doll is nudged each frame so that no body sleeps.
void BM_ClawMachineFrameWithEveryDollAwake(benchmark::State& state) {
  engine::World world;
  if (!openScene(world, "14.ClawMachine")) {
    state.SkipWithError("the claw machine did not load");
    return;
  }
  for (int f = 0; f < 90; ++f) world.step(kFrame);  // the dolls land
  std::vector<engine::Rigidbody2D*> dolls;
  for (engine::GameObject* d : world.findObjectsWithTag("Doll"))
    dolls.push_back(d->getComponent<engine::Rigidbody2D>());
  const engine::Vec3 knob = world.find("Joystick")->transform().position() + engine::Vec3{0, 1, 0};
  const engine::Vec2 right = screenOf(world, knob + engine::Vec3{0.25f, 0, 0});
  const engine::Vec2 left = screenOf(world, knob - engine::Vec3{0.25f, 0, 0});
  feed(world, right, true);
  long frame = 0;
  for (auto _ : state) {
    for (engine::Rigidbody2D* d : dolls) d->setVelocity(d->velocity() + engine::Vec2{0, 0.05f});
    feed(world, (frame++ / 240) % 2 ? left : right, false);
  }
  state.counters["dolls"] = double(dolls.size());
}
BENCHMARK(BM_ClawMachineFrameWithEveryDollAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
