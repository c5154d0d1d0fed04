#include "app/monkey_run.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/monkey_failure_report.h"
#include "app/run_dump.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "game/invariants.h"
#include "game/register_types.h"
#include "game/touch_targets.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/monkey_player.h"

namespace app {
namespace {

constexpr double kDefaultSecondsPerScene = 60;

// Each scene's play has a seed of its own, made from the run's seed and the scene's name, so
// that `--scene NAME` replays the very turn a run over every scene played.
uint64_t sceneSeed(uint64_t seed, const std::string& scene) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : scene) h = (h ^ c) * 1099511628211ull;
  return (seed * 0x9E3779B97F4A7C15ull) ^ h;
}

std::vector<std::string> scenesToPlay(engine::World& world, const platform::RunOptions& options) {
  if (!options.scene.empty()) return {options.scene};
  std::vector<std::string> out;
  auto& scenes = world.system<engine::SceneManager>();
  const auto& list = scenes.buildList();
  for (int i = 0; i < list.size(); ++i) {
    const std::string* name = list.nameAt(i);
    if (name && engine::fileExists(scenes.contentRoot() / "scenes" / (*name + ".json")))
      out.push_back(*name);
  }
  return out;
}

std::string describe(const platform::MonkeyPlayer::Counts& c) {
  std::string kinds;
  for (const auto& [kind, n] : c.gestureKinds) {
    kinds += (kinds.empty() ? "" : ", ") + kind + " " + std::to_string(n);
  }
  return std::to_string(c.frames) + " frames, " + std::to_string(c.touches) + " touches, " +
         std::to_string(c.gestures) + " gestures (" + kinds + "), " +
         std::to_string(c.settledFrames) + " frames at rest";
}

}  // namespace

int runMonkey(const platform::RunOptions& options) {
  engine::World world;
  std::string error;
  if (!startGame(world, options, error)) {
    std::fprintf(stderr, "playtown: %s\n", error.c_str());
    return 2;
  }
  game::registerAllInvariants();
  // Its own report says what matters; the log goes into the dump and the failure report.
  engine::Log::instance().setEchoToStderr(false);
  const uint64_t seed = *options.monkeySeed;
  const double seconds = options.seconds > 0 ? options.seconds : kDefaultSecondsPerScene;
  const std::vector<std::string> scenes = scenesToPlay(world, options);
  if (scenes.empty()) {
    std::fprintf(stderr, "playtown: the monkey found no scene to play\n");
    return 2;
  }
  auto& manager = world.system<engine::SceneManager>();
  platform::MonkeyPlayer::Counts total;
  bool firstLoad = true;
  for (const std::string& scene : scenes) {
    manager.loadScene(scene);
    // The frame at whose end the scene loads.
    world.step(firstLoad ? 0.0f : platform::HeadlessLoop::kDefaultFrameDelta);
    firstLoad = false;
    if (manager.activeSceneName() != scene) {
      std::fprintf(stderr, "playtown: the monkey cannot load scene \"%s\"\n", scene.c_str());
      return 2;
    }
    platform::MonkeyPlayer monkey(world, sceneSeed(seed, scene));
    monkey.setExtraTargets(game::collectTouchTargets);
    std::string current = scene;
    std::vector<std::string> followed;
    std::vector<game::InvariantFailure> failures;
    double failedAt = 0;
    long loadedInFrame = -1;
    manager.sceneLoaded().add(&loadedInFrame,
                              [&](std::string) { loadedInFrame = world.time().frameCount; });
    const bool held = monkey.play(seconds, [&](engine::World& w, const auto& moment) {
      if (manager.activeSceneName() != current) {
        current = manager.activeSceneName();
        followed.push_back(current);
      }
      // A scene followed into arrived at the end of this frame and none of its objects has
      // had its start yet: its rules hold from its first frame on.
      if (loadedInFrame == w.time().frameCount) return true;
      failures = game::checkInvariants({w, moment.settled});
      failedAt = moment.played;
      return failures.empty();
    });
    manager.sceneLoaded().remove(&loadedInFrame);
    total += monkey.counts();
    std::string line = "monkey: seed " + std::to_string(seed) + ", \"" + scene +
                       "\": " + std::to_string(int(seconds)) + " s, " + describe(monkey.counts());
    for (const std::string& s : followed) line += "; followed the scene to \"" + s + "\"";
    std::printf("%s\n", line.c_str());
    if (held) continue;

    std::printf("monkey: FAILED with seed %llu at frame %ld, scene \"%s\", %.2f s into its play:\n",
                (unsigned long long)seed, world.time().frameCount, current.c_str(), failedAt);
    printFailureDetails(failures, monkey);
    std::printf("  again: ./dev monkey --seed %llu --scene \"%s\"\n", (unsigned long long)seed,
                scene.c_str());
    if (options.dump) writeRunDump(world, *options.dump);
    return 1;
  }
  // The run ends as the window closes, so the saving that closing brings is played too.
  engine::AppContext::of(world).notifyClosing();
  std::printf("monkey: seed %llu held every rule over %zu scene%s: %s\n", (unsigned long long)seed,
              scenes.size(), scenes.size() == 1 ? "" : "s", describe(total).c_str());
  if (options.dump && !writeRunDump(world, *options.dump)) {
    std::fprintf(stderr, "playtown: cannot write %s\n", options.dump->string().c_str());
    return 2;
  }
  return 0;
}

}  // namespace app
