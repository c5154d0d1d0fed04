// The SDL backend's cost: software-rendered frames of a busy scene, and the time from opening a
// window to its first presented frame. Needs no display: without one, SDL's dummy video driver
// stands in.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_asset_loaders.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_window.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "content";

// A living room with `count` props strewn over it: furniture and buttons of different sizes,
// a quarter of them turned, as a busy scene looks while a child plays.
struct BusyRoom {
  explicit BusyRoom(int count) {
    engine::Screen::of(world).setSize(1280, 800);
    engine::GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<engine::Camera>();
    add("art/wall_living_room.svg", {0, 0}, 0, 80);
    const char* props[] = {"art/sofa.svg",  "art/armchair.svg",   "art/chair.svg",
                           "art/table.svg", "art/toy_box.svg",    "art/button_play.svg",
                           "art/shelf.svg", "art/button_next.svg"};
    for (int i = 0; i < count; ++i) {
      const float x = float((i * 37) % 160) / 10 - 8, y = float((i * 53) % 100) / 10 - 5;
      add(props[i % 8], {x, y}, i % 4 == 0 ? float(i % 90) : 0, 300);
    }
    world.step(1.0f / 60);
    engine::RenderSystem::of(world).rebuild();
  }
  void add(const char* path, engine::Vec2 at, float angle, float ppu) {
    sprites.push_back(engine::loadSprite({{"path", path}, {"pixelsPerUnit", ppu}}, kContent));
    engine::GameObject* go = world.createObject(path);
    go->transform().setPosition({at.x, at.y, 0});
    go->transform().setLocalEulerAngles({0, 0, angle});
    go->addComponent<engine::SpriteRenderer>()->setSprite(sprites.back().get());
  }
  std::vector<std::unique_ptr<engine::Sprite>> sprites;
  engine::World world;
};

void BM_SoftwareFrame(benchmark::State& state) {
  BusyRoom room(int(state.range(0)));
  std::string error;
  auto canvas = platform::SurfaceCanvas::create(1280, 800, kContent, error);
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  const engine::DrawList& list = engine::RenderSystem::of(room.world).drawList();
  canvas->draw(list, 1280, 800);  // first frame rasterises the pictures
  for (auto _ : state) canvas->draw(list, 1280, 800);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SoftwareFrame)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_FirstFrameWithPictures(benchmark::State& state) {
  // The cold case of the above: every picture rasterised for the first time.
  BusyRoom room(300);
  const engine::DrawList& list = engine::RenderSystem::of(room.world).drawList();
  for (auto _ : state) {
    std::string error;
    auto canvas = platform::SurfaceCanvas::create(1280, 800, kContent, error);
    canvas->draw(list, 1280, 800);
  }
}
BENCHMARK(BM_FirstFrameWithPictures)->Unit(benchmark::kMillisecond);

void BM_WindowOpenToFirstPresent(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  }
  for (auto _ : state) {
    std::string error;
    platform::WindowOptions options;
    options.contentRoot = kContent;
    auto window = platform::SdlWindow::open(options, error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    BusyRoom room(30);  // a scene's worth of loading
    window->runFrame(room.world);
    state.counters["renderer_is_software"] =
        std::string(window->rendererName()) == "software" ? 1 : 0;
  }
}
BENCHMARK(BM_WindowOpenToFirstPresent)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
