// What one scene of the build list costs, as `./dev bench` reports it: the switch to it from the
// living room, resident memory once it is loaded, the simulation time of each frame over a
// scripted minute of play (the monkey player with a fixed seed, so every run plays the same
// frames), the software renderer's time for a 1280x800 frame, and for building scenes the save
// and load through the scene's own saver.
//   scene_costs --scene NAME [--seconds S] [--render-every N] [--seed N]
// Prints "name value" lines; exits 3 when the scene has no file yet.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <time.h>

#include "app/app_setup.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_draw_list.h"
#include "game/interactables/interactable.h"
#include "game/scenes/level_data_file.h"
#include "game/scenes/level_data_restore.h"
#include "game/scenes/state_saver_and_loader.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/monkey_player.h"
#include "platform/sdl/screenshot.h"

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
}

double threadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Kilobytes of the process's memory from /proc/self/status ("VmRSS", "VmHWM").
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  }
  return -1;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

struct Options {
  std::string scene;
  double seconds = 60;
  int renderEvery = 10;
  uint64_t seed = 1;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--scene") {
      o.scene = value;
    } else if (flag == "--seconds") {
      o.seconds = std::atof(value.c_str());
    } else if (flag == "--render-every") {
      o.renderEvery = std::atoi(value.c_str());
    } else if (flag == "--seed") {
      o.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else {
      return false;
    }
  }
  return !o.scene.empty() && argc % 2 == 1;
}

// The scene's own saver, as leaving does it (the bar and lockers closed, every listed object
// read, the file written atomically) and as coming back does it (the file read, every parent,
// placement, flag and order put back); median of 21 of each.
bool saveAndLoad(engine::World& world) {
  game::StateSaverAndLoader* saver = game::StateSaverAndLoader::instance.get();
  if (!saver) return false;
  std::vector<double> save, load, saveCpu;
  engine::Camera* camera = engine::Camera::main(world);
  for (int i = 0; i < 21; ++i) {
    Clock::time_point t = Clock::now();
    const double cpu = threadCpuMicros();
    saver->SaveTheState();
    saveCpu.push_back(threadCpuMicros() - cpu);
    save.push_back(microsSince(t));
    if (!saver->savedFile()) return false;
    t = Clock::now();
    std::optional<game::MyLevelData> data = game::loadLevelDataFile(*saver->savedFile());
    if (!data) return false;
    game::restoreLevelData(*saver, *data, camera ? &camera->transform() : nullptr);
    load.push_back(microsSince(t));
  }
  std::printf("saved_objects %zu\n", saver->arrayOfObjectStateToSave.size());
  std::printf("save_ms %.4f\n", percentile(save, 0.5) / 1000);
  std::printf("load_ms %.4f\n", percentile(load, 0.5) / 1000);
  // The flush waits for the disk, which other programs may be keeping busy; the processor time
  // is the game's own work.
  std::printf("save_cpu_ms %.4f\n", percentile(saveCpu, 0.5) / 1000);
  std::printf("save_fastest_ms %.4f\n", percentile(save, 0) / 1000);
  std::printf("load_fastest_ms %.4f\n", percentile(load, 0) / 1000);
  std::printf("save_bytes %ju\n", uintmax_t(std::filesystem::file_size(*saver->savedFile())));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: scene_costs --scene NAME [--seconds S] [--render-every N] [--seed N]\n");
    return 2;
  }
  std::string folder = (std::filesystem::temp_directory_path() / "playtown-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 2;
  platform::RunOptions run;
  run.headless = true;
  run.dataDir = folder;
  run.scene = std::string(app::kLivingRoomScene);
  engine::World world;
  std::string error;
  if (!app::startGame(world, run, error)) {
    std::fprintf(stderr, "scene_costs: %s\n", error.c_str());
    return 2;
  }
  engine::Log::instance().setEchoToStderr(false);
  auto& manager = world.system<engine::SceneManager>();
  const auto contentRoot = engine::AssetStore::instance().contentRoot();
  if (!engine::fileExists(contentRoot / "scenes" / (o.scene + ".json"))) {
    std::printf("missing 1\n");
    return 3;
  }
  engine::RenderSystem::of(world);  // as in the window, the draw list is kept every frame
  const float frame = platform::HeadlessLoop::kDefaultFrameDelta;
  world.step(0);  // the living room, loaded at the end of the first frame
  for (int i = 0; i < 60; ++i) world.step(frame);

  Clock::time_point t = Clock::now();
  manager.loadScene(o.scene);
  world.step(frame);  // the scene loads at the end of this frame
  std::printf("switch_ms %.3f\n", microsSince(t) / 1000);
  if (manager.activeSceneName() != o.scene) {
    std::fprintf(stderr, "scene_costs: \"%s\" did not load\n", o.scene.c_str());
    return 2;
  }
  std::printf("rss_after_load_mb %.1f\n", double(statusKb("VmRSS")) / 1024);
  const size_t interactables = world.findObjectsOfType<game::Interactable>(true).size();
  std::printf("interactables %zu\n", interactables);

  std::unique_ptr<platform::SurfaceCanvas> canvas;
  if (o.renderEvery > 0) {
    canvas = platform::SurfaceCanvas::create(1280, 800, contentRoot, error);
    if (!canvas) {
      std::fprintf(stderr, "scene_costs: %s\n", error.c_str());
      return 2;
    }
  }
  engine::UiDrawList ui;
  const auto render = [&](engine::World& w) {
    engine::buildUiDrawList(w, ui);
    canvas->draw(engine::RenderSystem::of(w).drawList(), ui, 1280, 800);
  };
  if (canvas) render(world);  // pictures rasterised once, as the first frame does

  std::vector<double> steps, renders;
  steps.reserve(size_t(o.seconds * 61));
  platform::MonkeyPlayer monkey(world, o.seed);
  std::string left;
  Clock::time_point last = Clock::now();
  monkey.play(o.seconds, [&](engine::World& w, const platform::MonkeyPlayer::Moment& m) {
    steps.push_back(microsSince(last));
    if (left.empty() && manager.activeSceneName() != o.scene) left = manager.activeSceneName();
    if (canvas && m.frame % o.renderEvery == 0) {
      const Clock::time_point r = Clock::now();
      render(w);
      renders.push_back(microsSince(r));
    }
    last = Clock::now();
    return true;
  });
  std::printf("frames %zu\n", steps.size());
  std::printf("sim_median_ms %.4f\n", percentile(steps, 0.5) / 1000);
  std::printf("sim_p99_ms %.4f\n", percentile(steps, 0.99) / 1000);
  if (!renders.empty()) std::printf("render_median_ms %.3f\n", percentile(renders, 0.5) / 1000);
  std::printf("rss_peak_mb %.1f\n", double(statusKb("VmHWM")) / 1024);
  if (!left.empty()) std::printf("left_for %s\n", left.c_str());
  // Back in the scene, if the play left it, for the save and load of its own saver. The saver
  // writes nothing until the arrangement it found has been put back (a second after arrival).
  if (manager.activeSceneName() != o.scene) {
    manager.loadScene(o.scene);
    world.step(frame);
    for (int i = 0; i < 120; ++i) world.step(frame);
  }
  if (o.scene.find("BuildingScene") != std::string::npos && !saveAndLoad(world)) {
    std::fprintf(stderr, "scene_costs: \"%s\" has no saver that saves\n", o.scene.c_str());
  }
  canvas.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
