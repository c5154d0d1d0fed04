#include "app/headless_run.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "app/app_setup.h"
#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/state_dump.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/input_script.h"
#include "platform/headless/script_player.h"

namespace app {
namespace {

const char* kindName(engine::AudioRecord::Kind k) {
  switch (k) {
    case engine::AudioRecord::Kind::Play:
      return "play";
    case engine::AudioRecord::Kind::OneShot:
      return "oneShot";
    case engine::AudioRecord::Kind::Stop:
      return "stop";
  }
  return "?";
}

nlohmann::json runExtras(engine::World& world) {
  nlohmann::json sounds = nlohmann::json::array();
  for (const auto& r : world.system<engine::Audio>().records()) {
    sounds.push_back({{"kind", kindName(r.kind)},
                      {"clip", r.clip},
                      {"source", r.source},
                      {"time", r.gameTime},
                      {"loop", r.loop}});
  }
  nlohmann::json files = nlohmann::json::array();
  for (const auto& f : engine::writtenFiles()) files.push_back(f.string());
  return {{"sounds", sounds},
          {"sceneLoads", world.system<engine::SceneManager>().requestsJson()},
          {"filesWritten", files}};
}

// Each collider's world bounds, so a dump shows what can be touched and where.
void addColliderBoundsToDumps() {
  static const int once =
      engine::registerDumpExtension([](const engine::GameObject& object, nlohmann::json& entry) {
        nlohmann::json list = nlohmann::json::array();
        for (auto* c : object.getComponents<engine::Collider2D>()) {
          if (!c->isActiveAndEnabled()) continue;
          engine::Bounds b = c->bounds();
          list.push_back(
              {{"center", {b.center.x, b.center.y}}, {"extents", {b.extents.x, b.extents.y}}});
        }
        if (!list.empty()) entry["colliderBounds"] = list;
      });
  (void)once;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "playtown: %s\n", message.c_str());
  return 2;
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
  std::string scene = firstSceneName(world, options);
  auto& scenes = world.system<engine::SceneManager>();
  scenes.loadScene(scene);
  world.step(0);  // the frame at time 0, at whose end the scene loads
  if (scenes.activeSceneName() != scene) return fail("cannot load scene \"" + scene + "\"");
  if (hooks.afterFrame) hooks.afterFrame(world);

  platform::ScriptPlayer player(world, std::move(steps),
                                platform::HeadlessLoop::kDefaultFrameDelta);
  player.playAll(options.seconds, hooks.afterFrame);
  if (hooks.atEnd && !hooks.atEnd(world)) return 1;

  if (options.dump) {
    addColliderBoundsToDumps();
    nlohmann::json state = engine::dumpState(world, runExtras(world));
    if (!engine::writeWholeFile(*options.dump, state.dump(1) + "\n")) {
      return fail("cannot write " + options.dump->string());
    }
  }
  return 0;
}

}  // namespace app
