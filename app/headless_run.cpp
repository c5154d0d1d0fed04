#include "app/headless_run.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "app/app_setup.h"
#include "app/run_dump.h"
#include "engine/io/files.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/input_script.h"
#include "platform/headless/script_player.h"

namespace app {
namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "playtown: %s\n", message.c_str());
  return 2;
}

// A script's `dump FILE` names its file relative to the run's --dump file, so a committed
// script writes next to the final dump wherever the run keeps it; without --dump, relative to
// the current folder.
std::filesystem::path scriptDumpPath(const platform::RunOptions& options, const std::string& p) {
  std::filesystem::path path(p);
  if (path.is_absolute() || !options.dump) return path;
  return options.dump->parent_path() / path;
}

}  // namespace

int runHeadless(const platform::RunOptions& options, const HeadlessHooks& hooks) {
  std::vector<platform::ScriptStep> steps;
  if (options.inputScript) {
    auto text = engine::readWholeFile(*options.inputScript);
    if (!text) return fail("cannot read input script " + options.inputScript->string());
    std::string error;
    auto parsed = platform::parseInputScript(*text, error);
    if (!parsed) return fail(options.inputScript->string() + ": " + error);
    steps = std::move(*parsed);
  }

  engine::World world;
  std::string error;
  if (!startGame(world, options, error)) return fail(error);
  // A run that cannot save cannot be checked for what it saves; the log line above says why.
  if (!engine::AppContext::of(world).canSave()) return 2;
  std::string scene = firstSceneName(world, options);
  auto& scenes = world.system<engine::SceneManager>();
  scenes.loadScene(scene);
  world.step(0);  // the frame at time 0, at whose end the scene loads
  if (scenes.activeSceneName() != scene) return fail("cannot load scene \"" + scene + "\"");
  if (hooks.afterFrame) hooks.afterFrame(world);

  platform::ScriptPlayer player(world, platform::HeadlessLoop::kDefaultFrameDelta);
  platform::ScriptPlayer::Hooks playHooks;
  playHooks.afterFrame = hooks.afterFrame;
  std::string failedDump;
  playHooks.dump = [&](engine::World& w, const std::string& path) {
    std::filesystem::path file = scriptDumpPath(options, path);
    if (writeRunDump(w, file)) return true;
    failedDump = file.string();
    return false;
  };
  if (!player.playAll(steps, options.seconds, playHooks)) return fail("cannot write " + failedDump);
  // The run ends as the window closes: the game saves what must survive, so the next run with
  // this data folder goes on from here.
  engine::AppContext::of(world).notifyClosing();
  if (hooks.atEnd && !hooks.atEnd(world)) return 1;

  if (options.dump && !writeRunDump(world, *options.dump)) {
    return fail("cannot write " + options.dump->string());
  }
  return 0;
}

}  // namespace app
