// Saving and restoring a building scene through its saver: the living room as made, and a
// made-up room of 5,000 saved objects on 500 shelves. Save is what leaving does (the bar and
// lockers closed, every object read, the file written atomically); restore is what coming back
// does after its wait (the file read whole, then every parent, placement, flag and order put
// back). The file's size is the "bytes" counter.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "engine/setup/engine_setup.h"
#include "game/register_types.h"
#include "game/scenes/level_data_file.h"
#include "game/scenes/level_data_restore.h"
#include "game/scenes/state_saver_and_loader.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::filesystem::path freshFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "playtown-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return {};
  return folder;
}

// A room of `objects` props, ten to a shelf, on shelves of ten points each, every prop and
// place listed in the saver as the fill tool lists them.
nlohmann::json syntheticRoom(int objects) {
  using nlohmann::json;
  json saved = json::array(), all = json::array(), roots = json::array();
  const int shelves = objects / 10;
  for (int s = 0; s < shelves; ++s) {
    const std::string shelf = "shelf" + std::to_string(s);
    json points = json::array(), children = json::array();
    all.push_back({{"ref", shelf}});
    for (int p = 0; p < 10; ++p) {
      const std::string point = shelf + "_p" + std::to_string(p);
      const std::string prop = shelf + "_prop" + std::to_string(p);
      points.push_back({{"ref", point}});
      all.push_back({{"ref", point}});
      all.push_back({{"ref", prop}});
      saved.push_back({{"ref", prop}});
      json item = {{"id", prop},
                   {"name", prop},
                   {"layer", "InteractableObject"},
                   {"components",
                    {{{"type", "SpriteRenderer"},
                      {"fields", {{"sprite", "art/shelf.svg"}, {"sortingOrder", 11}}}},
                     {{"type", "BoxCollider2D"}},
                     {{"type", "Interactable"},
                      {"fields",
                       {{"arrayOfAreasToCollideWith",
                         {{{"ref", shelf}, {"component", "BoxCollider2D"}}}}}}}}}};
      children.push_back({{"id", point},
                          {"name", "Point" + std::to_string(p)},
                          {"position", {0.1 * p, 0.2}},
                          {"children", {item}}});
    }
    roots.push_back({{"id", shelf},
                     {"name", shelf},
                     {"position", {double(s % 50), double(s / 50) * 0.5 - 4}},
                     {"components",
                      {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1.2, 0.4}}}}},
                       {{"type", "PlacingObjectData"},
                        {"fields", {{"isManualMode", true}, {"arrayOfPoints", points}}}}}},
                     {"children", children}});
  }
  json camera = {
      {"id", "camera"},
      {"name", "Main Camera"},
      {"tag", "MainCamera"},
      {"position", {0, 0, -10}},
      {"components",
       {{{"type", "Camera"}, {"fields", {{"orthographicSize", 5}}}},
        {{"type", "StateSaverAndLoader"},
         {"fields", {{"arrayOfObjectStateToSave", saved}, {"arrayOfAllObjects", all}}}}}}};
  roots.insert(roots.begin(), camera);
  return {{"scene", "Synthetic"}, {"objects", roots}};
}

// A world with a data folder of its own and a scene running past its first frame; the saver
// found no file, so its first visit has run.
struct SavedRoom {
  SavedRoom(const std::string& scene, const std::filesystem::path& contentRoot, int frames)
      : data(freshFolder()) {
    engine::Log::instance().clear();
    engine::registerEngineModules();
    game::registerAllTypes();
    engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
    engine::Screen::of(world).setSize(1280, 800);
    engine::AppContext::of(world).open(data);
    auto& scenes = world.system<engine::SceneManager>();
    scenes.setContentRoot(contentRoot);
    scenes.loadScene(scene);
    world.step(0);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  ~SavedRoom() { std::filesystem::remove_all(data); }
  game::StateSaverAndLoader* saver() { return game::StateSaverAndLoader::instance.get(); }

  std::filesystem::path data;
  engine::World world;
};

std::unique_ptr<SavedRoom> makeRoom(benchmark::State& state, int objects) {
  if (objects == 0) {
    // Two seconds: the bar and the lockers have closed.
    return std::make_unique<SavedRoom>("6.1.BuildingScene", PLAYTOWN_SOURCE_DIR "/content", 120);
  }
  // The content folder of the made-up room, written once and removed at the end of the run.
  struct Folder {
    std::filesystem::path path;
    ~Folder() {
      if (!path.empty()) std::filesystem::remove_all(path);
    }
  };
  static Folder folder;
  std::filesystem::path& content = folder.path;
  if (content.empty()) {
    content = freshFolder();
    std::ofstream(content / "build_list.json") << "[\"Synthetic\"]";
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Synthetic.json") << syntheticRoom(objects).dump();
  }
  auto room = std::make_unique<SavedRoom>("Synthetic", content, 2);
  if (!room->saver() || room->saver()->arrayOfObjectStateToSave.size() != size_t(objects)) {
    state.SkipWithError("the made-up room did not load");
    return nullptr;
  }
  return room;
}

// One room at a time (the saver, the bar and the pan are each the newest one made), kept while
// the benchmarks of its size run: loading 5,000 objects takes longer than all the saving
// measured on them.
SavedRoom* openRoom(benchmark::State& state, int objects) {
  static int size = -1;
  static std::unique_ptr<SavedRoom> room;
  if (!room || size != objects) {
    room.reset();
    room = makeRoom(state, objects);
    size = objects;
  }
  return room.get();
}

void BM_SaveScene(benchmark::State& state) {
  SavedRoom* room = openRoom(state, int(state.range(0)));
  if (!room) return;
  for (auto _ : state) room->saver()->SaveTheState();
  if (!room->saver()->savedFile() || !std::filesystem::exists(*room->saver()->savedFile())) {
    state.SkipWithError("nothing saved");
    return;
  }
  state.counters["objects"] = double(room->saver()->arrayOfObjectStateToSave.size());
  state.counters["bytes"] = double(std::filesystem::file_size(*room->saver()->savedFile()));
}

void BM_RestoreScene(benchmark::State& state) {
  SavedRoom* room = openRoom(state, int(state.range(0)));
  if (!room) return;
  game::StateSaverAndLoader& saver = *room->saver();
  saver.SaveTheState();
  engine::Camera* camera = engine::Camera::main(room->world);
  for (auto _ : state) {
    std::optional<game::MyLevelData> data = game::loadLevelDataFile(*saver.savedFile());
    if (!data) {
      state.SkipWithError("the file does not read back");
      return;
    }
    game::restoreLevelData(saver, *data, camera ? &camera->transform() : nullptr);
  }
  state.counters["objects"] = double(saver.arrayOfObjectStateToSave.size());
  state.counters["bytes"] = double(std::filesystem::file_size(*saver.savedFile()));
}

// Range 0: the living room as made; otherwise a made-up room of that many saved objects. In
// this order, so each room is loaded once.
BENCHMARK(BM_SaveScene)->ArgName("objects")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreScene)->ArgName("objects")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveScene)->ArgName("objects")->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreScene)->ArgName("objects")->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
