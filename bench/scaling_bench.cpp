// How the living room's costs grow with the room: the room repeated 1, 10 and 100 times (see
// generated_room.h), measured for a load, a reload, a frame with a drag in progress, a pick, a
// drop and a software-rendered window frame. items_per_second counts props: it stays level for
// a cost that grows linearly and rises for one that grows more slowly; the _BigO lines fit each
// cost to the props.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bench/generated_room.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "engine/setup/pointer_picking.h"
#include "engine/setup/ui_setup.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_draw_list.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/interactables/interactable.h"
#include "game/register_types.h"
#include "platform/sdl/screenshot.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Long enough for the room's devices (the desk lamp's arm) to come to rest after the load.
constexpr float kSettleSeconds = 2;
// Picks and drops between two frames: the frames let their sounds end, and fewer of them keep
// the measure on the pick or drop itself rather than on memory the frame went through.
constexpr int kTriesPerFrame = 32;
constexpr const char* kScene = "6.1.BuildingScene";
const std::filesystem::path kContent = PLAYTOWN_SOURCE_DIR "/content";

void setUpEngineOnce() {
  static const bool done = [] {
    engine::registerEngineModules();
    game::registerAllTypes();
    engine::AssetStore::instance().setContentRoot(kContent);
    engine::AssetStore::instance().setGeneratedRoot(PLAYTOWN_BINARY_DIR);
    return true;
  }();
  (void)done;
}

// A world set up as the game sets it up, with the generated room's content folder.
struct GameWorld {
  explicit GameWorld(const std::filesystem::path& content) {
    engine::Screen::of(world).setSize(1280, 800);
    world.system<engine::SceneManager>().setContentRoot(content);
    engine::installPointerPicking(world);
    engine::installUiEnvironment(world);
  }
  // Asks for the scene and plays the frame that loads it and the first frame after.
  bool load() {
    world.system<engine::SceneManager>().loadScene(kScene);
    world.step(0);
    world.step(kFrame);
    return world.find("Teddy") != nullptr;
  }
  engine::World world;
};

struct EngineReady {
  EngineReady() { setUpEngineOnce(); }
};

// The generated room, loaded and left to settle.
struct ScaledRoom {
  explicit ScaledRoom(int copies)
      : room(bench::repeatedRoom(bench::livingRoomScene(), copies, kContent)),
        content(kScene, room.scene),
        game(content.root()) {
    engine::Log::instance().clear();
    loaded = game.load();
    for (float t = 0; loaded && t < kSettleSeconds; t += kFrame) game.world.step(kFrame);
  }
  engine::World& world() { return game.world; }
  // False, with the benchmark skipped and the reason given, when the room did not load.
  bool loadedFor(benchmark::State& state) {
    if (loaded) return true;
    const auto& lines = engine::Log::instance().lines();
    const std::string why = "the room did not load: " + (lines.empty() ? "" : lines.front());
    state.SkipWithError(why.c_str());
    return false;
  }
  engine::Vec2 screenPointOf(const char* name) {
    const engine::Vec3 s = engine::Camera::main(world())->worldToScreenPoint(
        world().find(name)->transform().position());
    return {s.x, s.y};
  }
  EngineReady engine;
  bench::RepeatedRoom room;
  bench::GeneratedContent content;
  GameWorld game;
  bool loaded = false;
};

// Components of the type anywhere in a scene document.
int componentsOfType(const nlohmann::json& node, std::string_view type) {
  int n = 0;
  if (node.is_object()) {
    const auto t = node.find("type");
    if (t != node.end() && t->is_string() && *t == type) ++n;
    for (const auto& [key, value] : node.items()) n += componentsOfType(value, type);
  } else if (node.is_array()) {
    for (const auto& value : node) n += componentsOfType(value, type);
  }
  return n;
}

// Items are props; the report also shows how many interactables and placing areas there were.
void countProps(benchmark::State& state, const bench::RepeatedRoom& room) {
  state.SetItemsProcessed(state.iterations() * room.props);
  state.SetComplexityN(room.props);
  state.counters["interactables"] = componentsOfType(room.scene, "Interactable");
  state.counters["areas"] = componentsOfType(room.scene, "PlacingObjectData");
}

// A finger carrying the first room's teddy back and forth, one step a frame.
struct Drag {
  Drag(engine::World& w, engine::Vec2 from) : input(w.system<engine::Input>()), start(from) {
    input.beginFrame();
    input.touchDown(0, start);
  }
  void next() {
    dx = dx > 200 ? 0 : dx + 5;
    input.beginFrame();
    input.touchMove(0, {start.x + dx, start.y});
  }
  bool carrying(const char* name) const {
    const engine::GameObject* carried = game::ItemMover::selectedItem.get();
    return carried && carried->name() == name;
  }
  engine::Input& input;
  engine::Vec2 start;
  float dx = 0;
};

void BM_Load(benchmark::State& state) {
  setUpEngineOnce();
  const bench::RepeatedRoom room =
      bench::repeatedRoom(bench::livingRoomScene(), int(state.range(0)), kContent);
  bench::GeneratedContent content(kScene, room.scene);
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<GameWorld>(content.root());
    state.ResumeTiming();
    if (!game->load()) state.SkipWithError("the room did not load");
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  countProps(state, room);
}

void BM_Reload(benchmark::State& state) {
  ScaledRoom room(int(state.range(0)));
  if (!room.loadedFor(state)) return;
  for (auto _ : state) {
    if (!room.game.load()) state.SkipWithError("the room did not load");
  }
  countProps(state, room.room);
}

void BM_FrameWithADrag(benchmark::State& state) {
  ScaledRoom room(int(state.range(0)));
  if (!room.loadedFor(state)) return;
  Drag drag(room.world(), room.screenPointOf("Teddy"));
  room.world().step(kFrame);
  for (auto _ : state) {
    drag.next();
    room.world().step(kFrame);
  }
  if (!drag.carrying("Teddy")) state.SkipWithError("the teddy was not carried");
  countProps(state, room.room);
}

// The item mover's pick of the ball under a finger, right after another prop moved (as
// happens in every frame in which something is carried or tweened).
void BM_Pick(benchmark::State& state) {
  ScaledRoom room(int(state.range(0)));
  if (!room.loadedFor(state)) return;
  game::ItemMover* mover = game::ItemMover::instance.get();
  engine::GameObject* ball = room.world().find("Ball");
  engine::Transform& duck = room.world().find("Duck")->transform();
  const engine::Vec3 ballAt = ball->transform().position(), duckAt = duck.position();
  const engine::Vec2 finger = room.screenPointOf("Ball");
  float wiggle = 0;
  int tries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    wiggle = wiggle > 0.5f ? 0 : wiggle + 0.01f;
    duck.setPosition(duckAt + engine::Vec3{wiggle, 0, 0});
    state.ResumeTiming();
    mover->OnTouchBegin({finger.x, finger.y, 0});
    state.PauseTiming();
    if (game::ItemMover::selectedItem != ball) state.SkipWithError("the ball was not picked");
    game::ItemMover::selectedItem = nullptr;
    game::CameraController::stop = false;
    mover->stop = false;
    ball->transform().setPosition(ballAt);
    if (++tries % kTriesPerFrame == 0) room.world().step(kFrame);
    state.ResumeTiming();
  }
  countProps(state, room.room);
}

// The ball's drop resolution when it is released over the rug, after another prop moved.
void BM_Drop(benchmark::State& state) {
  ScaledRoom room(int(state.range(0)));
  if (!room.loadedFor(state)) return;
  engine::GameObject* ball = room.world().find("Ball");
  auto* item = ball->getComponent<game::Interactable>();
  engine::Transform& duck = room.world().find("Duck")->transform();
  const engine::Vec3 duckAt = duck.position();
  const engine::Vec3 overRug =
      room.world().find("Rug")->transform().position() + engine::Vec3{0.2f, 0.3f, 0};
  float wiggle = 0;
  int tries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    wiggle = wiggle > 0.5f ? 0 : wiggle + 0.01f;
    duck.setPosition(duckAt + engine::Vec3{wiggle, 0, 0});
    ball->transform().setParent(nullptr);
    ball->transform().setPosition(overRug);
    state.ResumeTiming();
    item->InteractedWith();
    state.PauseTiming();
    engine::tween::kill(ball->transform());
    if (++tries % kTriesPerFrame == 0) room.world().step(kFrame);
    state.ResumeTiming();
  }
  countProps(state, room.room);
}

// A frame of the window with the software renderer while a finger carries the teddy: the
// step, the draw lists and the drawing into a 1280 x 800 picture.
void BM_WindowFrameWithADrag(benchmark::State& state) {
  ScaledRoom room(int(state.range(0)));
  if (!room.loadedFor(state)) return;
  std::string error;
  auto canvas = platform::SurfaceCanvas::create(1280, 800, kContent, error);
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::World& world = room.world();
  engine::RenderSystem& render = engine::RenderSystem::of(world);
  engine::UiDrawList ui;
  Drag drag(world, room.screenPointOf("Teddy"));
  auto frame = [&] {
    drag.next();
    world.step(kFrame);
    engine::buildUiDrawList(world, ui);
    canvas->draw(render.drawList(), ui, 1280, 800);
  };
  frame();  // the first frame rasterises the pictures
  for (auto _ : state) frame();
  if (!drag.carrying("Teddy")) state.SkipWithError("the teddy was not carried");
  countProps(state, room.room);
}

#define SCALED(bm) BENCHMARK(bm)->Arg(1)->Arg(10)->Arg(100)->Complexity()

SCALED(BM_Load)->Unit(benchmark::kMillisecond);
SCALED(BM_Reload)->Unit(benchmark::kMillisecond);
SCALED(BM_FrameWithADrag)->Unit(benchmark::kMicrosecond);
SCALED(BM_Pick)->Unit(benchmark::kMicrosecond);
SCALED(BM_Drop)->Unit(benchmark::kMicrosecond);
SCALED(BM_WindowFrameWithADrag)->Unit(benchmark::kMillisecond);

}  // namespace
