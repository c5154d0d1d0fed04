/*
 * Plays the whole game as a series of separate starts until their play times add up to the
 * requested total. Each pass of the loop builds its own world, loads the opening scene and lets a
 * newly seeded monkey play, with a callback that checks the rules frame by frame. A pass ends when
 * its time is up, when the game asks to quit or when a rule breaks, and only the last of these
 * ends the run with 1. Counts, arrivals and saves gather across the passes for the closing line.
 */
#include "app/monkey_game_run.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/monkey_failure_report.h"
#include "app/run_dump.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "game/fresh_start.h"
#include "game/invariants.h"
#include "game/register_types.h"
#include "platform/headless/monkey_player.h"

namespace app {
namespace {

constexpr double kDefaultSeconds = 600;
constexpr double kDefaultRestartEvery = 300;

// The process's resident and peak resident memory in KiB (Linux), 0 where unknown.
struct Memory {
  long residentKb = 0;
  long peakKb = 0;
};
Memory memoryNow() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string key;
  // Each pass reads the first word of a line, takes the number after it if the key is wanted, and
  // drops the rest so that the next word read is a key again. If the file cannot be opened, the
  // loop never runs and both figures stay 0.
  while (status >> key) {
    if (key == "VmRSS:") status >> m.residentKb;
    if (key == "VmHWM:") status >> m.peakKb;
    status.ignore(1 << 16, '\n');
  }
  return m;
}

// Each start of the game plays with a seed of its own, made from the run's seed.
uint64_t startSeed(uint64_t seed, int start) {
  // The products wrap modulo 2^64. Both multipliers are odd, so two starts of one run never share
  // a seed. Adding 1 makes start 0 mix in the second constant instead of zero.
  return (seed * 0x9E3779B97F4A7C15ull) ^ (uint64_t(start + 1) * 0xBF58476D1CE4E5B9ull);
}

size_t savedSceneFiles() {
  size_t n = 0;
  // The comparison adds 1 or 0. The list of written files is cleared at each start, so the count
  // covers one start only.
  for (const auto& f : engine::writtenFiles()) n += f.extension() == ".dat";
  return n;
}

void reportFailure(engine::World& world, uint64_t seed, int start, const std::string& scene,
                   double at, const std::vector<game::InvariantFailure>& failures,
                   const platform::MonkeyPlayer& monkey) {
  std::printf(
      "monkey: FAILED with seed %llu in start %d at frame %ld, scene \"%s\", %.2f s into "
      "that start:\n",
      (unsigned long long)seed, start + 1, world.time().frameCount, scene.c_str(), at);
  printFailureDetails(failures, monkey);
}

}  // namespace

int runMonkeyWholeGame(const platform::RunOptions& options) {
  const uint64_t seed = *options.monkeySeed;
  const double total = options.seconds > 0 ? options.seconds : kDefaultSeconds;
  const double restartEvery =
      options.restartEvery > 0 ? options.restartEvery : kDefaultRestartEvery;
  game::registerAllInvariants();
  engine::Log::instance().setEchoToStderr(false);

  platform::MonkeyPlayer::Counts counts;
  std::map<std::string, long> arrivals;  // scene: times reached
  long saves = 0;
  int starts = 0;
  int quits = 0;
  double played = 0;
  Memory first;
  Memory last;
  // The tolerance absorbs rounding in the summed times; without it a tiny remainder could bring
  // one more start with almost nothing to play.
  while (played < total - 1e-6) {
    // What outlives a world is reset before the next one is built; the world itself goes at the
    // end of each pass.
    game::freshStart();
    engine::clearWrittenFiles();
    engine::World world;
    std::string error;
    if (!startGame(world, options, error)) {
      std::fprintf(stderr, "playtown: %s\n", error.c_str());
      return 2;
    }
    auto& manager = world.system<engine::SceneManager>();
    const std::string title = firstSceneName(world, options);
    if (title.empty()) {
      std::fprintf(stderr, "playtown: the monkey found no scene to play\n");
      return 2;
    }
    long loadedInFrame = -1;
    // The address of loadedInFrame is the key under which the listener is removed later. It is
    // added before the title loads, so the title counts as an arrival too.
    manager.sceneLoaded().add(&loadedInFrame, [&](std::string name) {
      loadedInFrame = world.time().frameCount;
      arrivals[name] += 1;
    });
    manager.loadScene(title);
    world.step(0);
    if (manager.activeSceneName() != title) {
      std::fprintf(stderr, "playtown: the monkey cannot load scene \"%s\"\n", title.c_str());
      return 2;
    }
    platform::MonkeyPlayer monkey(world, startSeed(seed, starts));
    // The last start is cut to what remains: 700 s with a restart every 300 s gives 300, 300 and
    // 100.
    const double length = std::min(restartEvery, total - played);
    bool quit = false;
    double playedNow = 0;
    std::vector<game::InvariantFailure> failures;
    // Returning false stops the play, both for a quit and for a broken rule, so the quit flag is
    // what tells them apart afterwards.
    const bool held = monkey.play(length, [&](engine::World& w, const auto& moment) {
      playedNow = moment.played;
      // Yes on the exit dialog ends the app; the next start is a restart.
      if (engine::AppContext::of(w).quitRequested()) {
        quit = true;
        return false;
      }
      // A scene arrived at the end of this frame and none of its objects has started yet.
      if (loadedInFrame == w.time().frameCount) return true;
      failures = game::checkInvariants({w, moment.settled});
      return failures.empty();
    });
    counts += monkey.counts();
    saves += long(savedSceneFiles());
    if (!held && !quit) {
      reportFailure(world, seed, starts, manager.activeSceneName(), playedNow, failures, monkey);
      // Prints the values in force, defaults included, because the restart interval decides where
      // each start ends and so which seed is playing at a given time.
      std::printf(
          "  again: ./dev monkey --seed %llu --whole-game --seconds %g --restart-every %g\n",
          (unsigned long long)seed, total, restartEvery);
      if (options.dump) writeRunDump(world, *options.dump);
      return 1;
    }
    // The listener refers to loadedInFrame, which is destroyed before the world, so it is taken
    // off while both still exist.
    manager.sceneLoaded().remove(&loadedInFrame);
    // A quit uses up only the time really played: quitting after 40 s of a 300 s start in a 600 s
    // run leaves 560 s.
    played += quit ? playedNow : length;
    quits += quit;
    ++starts;
    last = memoryNow();
    // Kept as the baseline, so the closing line can show how memory grew over the later starts.
    if (starts == 1) first = last;
    std::printf("monkey: start %d: %.0f s%s, %ld frames so far, memory %ld KiB (peak %ld KiB)\n",
                starts, quit ? playedNow : length, quit ? " (quit from the title)" : "",
                counts.frames, last.residentKb, last.peakKb);
    std::fflush(stdout);  // a long run shows its progress as it goes
  }
  long reached = 0;
  std::string scenes;
  for (const auto& [name, n] : arrivals) {
    reached += n;
    scenes += (scenes.empty() ? "" : ", ") + ("\"" + name + "\" " + std::to_string(n));
  }
  std::printf(
      "monkey: seed %llu held every rule over the whole game: %.0f s, %ld frames, %ld "
      "touches, %ld gestures; %ld scenes reached, %zu different (%s); %ld saved scene "
      "files written; %d restarts (%d of them quits from the title); memory after the "
      "first start %ld KiB (peak %ld KiB), at the end %ld KiB (peak %ld KiB)\n",
      (unsigned long long)seed, played, counts.frames, counts.touches, counts.gestures, reached,
      arrivals.size(), scenes.c_str(), saves, starts - 1, quits, first.residentKb, first.peakKb,
      last.residentKb, last.peakKb);
  return 0;
}

}  // namespace app
