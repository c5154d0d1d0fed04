// Any bytes as a scene file, read with every real component type and the real content, in a
// world set up as the game's: loading either builds the scene or gives one error and leaves the
// world as it was; saving a scene that loads gives a file that loads back and saves to the same
// text; then a child drags its first props about and taps the corner buttons.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/game_world.h"
#include "fuzz/support/scene_round_trip.h"
#include "game/interactables/interactable.h"
#include "platform/headless/script_player.h"

namespace {

platform::ScriptStep step(platform::ScriptStep::Kind kind, engine::Vec2 point = {},
                          bool worldPoint = false) {
  platform::ScriptStep s;
  s.kind = kind;
  s.point = point;
  s.worldPoint = worldPoint;
  return s;
}

// Each of the first props lifted, carried a little way and let go, then taps where the scenes
// put their buttons (the corners); the drops and tweens are given time to settle.
void touchAround(engine::World& world) {
  using Kind = platform::ScriptStep::Kind;
  std::vector<platform::ScriptStep> steps;
  int props = 0;
  for (game::Interactable* prop : world.findObjectsOfType<game::Interactable>()) {
    if (++props > 3) break;
    const engine::Vec3 p = prop->transform().position();
    steps.push_back(step(Kind::Down, {p.x, p.y}, true));
    steps.push_back(step(Kind::Move, {p.x + 0.5f, p.y + 0.5f}, true));
    steps.push_back(step(Kind::Move, {p.x + 1.5f, p.y + 1.0f}, true));
    steps.push_back(step(Kind::Up));
    platform::ScriptStep wait = step(Kind::Wait);
    wait.seconds = 0.3f;
    steps.push_back(wait);
  }
  for (engine::Vec2 corner : {engine::Vec2{60, 740}, {1220, 740}, {60, 60}, {1220, 60}}) {
    steps.push_back(step(Kind::Tap, corner));
  }
  platform::ScriptPlayer player(world, 1.0f / 60);
  player.playAll(steps, 0.5f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    engine::World world;
    fuzz::prepareWorld(world);
    world.createObject("kept");
    const size_t before = world.objectCount();
    std::string_view text = fuzz::asText(data, size);
    engine::LoadResult result = engine::SceneLoader::loadText(world, text, "scene fuzz.json");
    if (!result.ok) {
      if (result.error.empty() || world.objectCount() != before) std::abort();
    } else {
      fuzz::checkSavedSceneLoadsBack(world);
      touchAround(world);
    }
  }
  fuzz::endInput();
  return 0;
}
