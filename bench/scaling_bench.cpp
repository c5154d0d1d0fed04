// How a building scene's costs grow with what is in it: a generated room (see
// generated_building.h) with 100, 1,000 and 10,000 props and as many shelves, measured for a
// load, a reload, a frame with a drag in progress, a pick, a drop and a software-rendered window
// frame. items_per_second counts props: it stays level for a cost that grows linearly and rises
// for one that grows more slowly; the _BigO lines fit each cost to the props.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "bench/generated_building.h"
#include "bench/generated_content.h"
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
// Long enough for what the load started (the first frames' sorting, sounds) to be over.
constexpr float kSettleSeconds = 1;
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
  GameWorld(const std::filesystem::path& content, std::string lookFor) : proof(std::move(lookFor)) {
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
    return world.find(proof) != nullptr;
  }
  std::string proof;  // an object that is there once the scene has loaded
  engine::World world;
};

struct EngineReady {
  EngineReady() { setUpEngineOnce(); }
};

// The generated room written as a content folder, not loaded yet.
struct Written {
  explicit Written(int count)
      : room(bench::generatedBuilding(count, kScene)), content(kScene, room.scene) {}
  EngineReady engine;
  bench::GeneratedBuilding room;
  bench::GeneratedContent content;
};

// The generated room, loaded and left to settle.
struct Building : Written {
  explicit Building(int count) : Written(count), game(content.root(), room.prop) {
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
  engine::GameObject& object(const std::string& name) { return *world().find(name); }
  engine::Vec2 screenPointOf(const std::string& name) {
    const engine::Vec3 s =
        engine::Camera::main(world())->worldToScreenPoint(object(name).transform().position());
    return {s.x, s.y};
  }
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

// Items are props; the report also shows how many interactables and placing areas there were
// (counted in the document) and how big the scene file was.
void countProps(benchmark::State& state, const Written& written) {
  const int props = componentsOfType(written.room.scene, "Interactable");
  state.SetItemsProcessed(state.iterations() * props);
  state.SetComplexityN(props);
  state.counters["interactables"] = props;
  state.counters["areas"] = componentsOfType(written.room.scene, "PlacingObjectData");
  state.counters["scene_bytes"] = double(written.content.sceneBytes());
}

// A finger carrying a prop back and forth, one step a frame.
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
  bool carrying(const std::string& name) const {
    const engine::GameObject* carried = game::ItemMover::selectedItem.get();
    return carried && carried->name() == name;
  }
  engine::Input& input;
  engine::Vec2 start;
  float dx = 0;
};

void BM_Load(benchmark::State& state) {
  const Written written(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<GameWorld>(written.content.root(), written.room.prop);
    state.ResumeTiming();
    if (!game->load()) {
      state.SkipWithError("the room did not load");
      break;
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  countProps(state, written);
}

void BM_Reload(benchmark::State& state) {
  Building building(int(state.range(0)));
  if (!building.loadedFor(state)) return;
  for (auto _ : state) {
    if (!building.game.load()) state.SkipWithError("the room did not load");
  }
  countProps(state, building);
}

void BM_FrameWithADrag(benchmark::State& state) {
  Building building(int(state.range(0)));
  if (!building.loadedFor(state)) return;
  Drag drag(building.world(), building.screenPointOf(building.room.prop));
  building.world().step(kFrame);
  for (auto _ : state) {
    drag.next();
    building.world().step(kFrame);
  }
  if (!drag.carrying(building.room.prop)) state.SkipWithError("the prop was not carried");
  countProps(state, building);
}

// The item mover's pick of the prop under a finger, right after another prop moved (as
// happens in every frame in which something is carried or tweened).
void BM_Pick(benchmark::State& state) {
  Building building(int(state.range(0)));
  if (!building.loadedFor(state)) return;
  game::ItemMover* mover = game::ItemMover::instance.get();
  engine::GameObject& prop = building.object(building.room.prop);
  engine::Transform& other = building.object(building.room.neighbour).transform();
  const engine::Vec3 propAt = prop.transform().position(), otherAt = other.position();
  const engine::Vec2 finger = building.screenPointOf(building.room.prop);
  float wiggle = 0;
  int tries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    wiggle = wiggle > 0.5f ? 0 : wiggle + 0.01f;
    other.setPosition(otherAt + engine::Vec3{wiggle, 0, 0});
    state.ResumeTiming();
    mover->OnTouchBegin({finger.x, finger.y, 0});
    state.PauseTiming();
    if (game::ItemMover::selectedItem != &prop) state.SkipWithError("the prop was not picked");
    game::ItemMover::selectedItem = nullptr;
    game::CameraController::stop = false;
    mover->stop = false;
    prop.transform().setPosition(propAt);
    if (++tries % kTriesPerFrame == 0) building.world().step(kFrame);
    state.ResumeTiming();
  }
  countProps(state, building);
}

// The prop's drop resolution when it is released over its cell's shelf, after another prop
// moved.
void BM_Drop(benchmark::State& state) {
  Building building(int(state.range(0)));
  if (!building.loadedFor(state)) return;
  engine::GameObject& prop = building.object(building.room.prop);
  auto* item = prop.getComponent<game::Interactable>();
  engine::Transform& other = building.object(building.room.neighbour).transform();
  const engine::Vec3 otherAt = other.position();
  engine::Transform& shelf = building.object(building.room.shelf).transform();
  const engine::Vec3 overShelf = shelf.position() + engine::Vec3{0.25f, 0.125f, 0};
  float wiggle = 0;
  int tries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    wiggle = wiggle > 0.5f ? 0 : wiggle + 0.01f;
    other.setPosition(otherAt + engine::Vec3{wiggle, 0, 0});
    prop.transform().setParent(nullptr);
    prop.transform().setPosition(overShelf);
    state.ResumeTiming();
    item->InteractedWith();
    state.PauseTiming();
    engine::tween::kill(prop.transform());
    if (prop.transform().parent() == nullptr || prop.transform().parent()->parent() != &shelf) {
      state.SkipWithError("the prop did not go onto the shelf");
    }
    if (++tries % kTriesPerFrame == 0) building.world().step(kFrame);
    state.ResumeTiming();
  }
  countProps(state, building);
}

// A frame of the window with the software renderer while a finger carries a prop: the step,
// the draw lists and the drawing into a 1280 x 800 picture.
void BM_WindowFrameWithADrag(benchmark::State& state) {
  Building building(int(state.range(0)));
  if (!building.loadedFor(state)) return;
  std::string error;
  auto canvas = platform::SurfaceCanvas::create(1280, 800, kContent, error);
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::World& world = building.world();
  engine::RenderSystem& render = engine::RenderSystem::of(world);
  engine::UiDrawList ui;
  Drag drag(world, building.screenPointOf(building.room.prop));
  auto frame = [&] {
    drag.next();
    world.step(kFrame);
    engine::buildUiDrawList(world, ui);
    canvas->draw(render.drawList(), ui, 1280, 800);
  };
  frame();  // the first frame rasterises the pictures
  for (auto _ : state) frame();
  if (!drag.carrying(building.room.prop)) state.SkipWithError("the prop was not carried");
  countProps(state, building);
}

#define SCALED(bm) BENCHMARK(bm)->Arg(100)->Arg(1000)->Arg(10000)->Complexity()

SCALED(BM_Load)->Unit(benchmark::kMillisecond);
SCALED(BM_Reload)->Unit(benchmark::kMillisecond);
SCALED(BM_FrameWithADrag)->Unit(benchmark::kMicrosecond);
SCALED(BM_Pick)->Unit(benchmark::kMicrosecond);
SCALED(BM_Drop)->Unit(benchmark::kMicrosecond);
SCALED(BM_WindowFrameWithADrag)->Unit(benchmark::kMillisecond);

}  // namespace
