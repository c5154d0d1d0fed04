/*
 * Builds a small scene in the given world from JSON text, then steps that world frame by frame
 * while flipping the parameters of the animator's controller. The animator that loading returns is
 * what playing expects, together with the same world.
 */
#include "fuzz/support/animated_rig.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/scene/scene_loader.h"

namespace fuzz {

engine::Animator* loadAnimatedRig(engine::World& world, const std::string& controllerPath) {
  // The path goes into the JSON as it is, so it must hold no quote or backslash.
  const std::string scene = R"({"scene": "Fuzz", "objects": [
    {"id": "rig", "name": "Rig", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "art/rug.svg"}},
      {"type": "Animator", "fields": {"controller": ")" +
                            controllerPath + R"("}},
      {"type": "StateSaverAndLoader"}],
     "children": [
      {"name": "arm", "components": [{"type": "SpriteRenderer"}],
       "children": [{"name": "hand", "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "lamp", "components": [{"type": "SpriteRenderer"}]}]}]})";
  engine::LoadResult loaded = engine::SceneLoader::loadText(world, scene, "scene fuzz rig");
  if (!loaded.ok) {
    if (loaded.error.empty()) std::abort();
    return nullptr;
  }
  engine::GameObject* rig = world.find("Rig");
  if (!rig) std::abort();
  return rig->getComponent<engine::Animator>();
}

void playRig(engine::World& world, engine::Animator& animator, float seconds) {
  constexpr float kFrame = 1.0f / 60;
  // An event may destroy the animator's object; the reference then reads as null.
  engine::Ref<engine::Animator> playing(&animator);
  const int frames = int(seconds / kFrame);
  for (int i = 0; i < frames; ++i) {
    // Parameters change in the middle of each 20-frame block: true at frame 10, false at 30, true
    // at 50, so each value holds for 20 frames.
    if (playing && playing->controller && i % 20 == 10) {
      for (const auto& p : playing->controller->parameters()) {
        playing->setBool(p.name, (i / 20) % 2 == 0);
      }
    }
    world.step(kFrame);
  }
}

}  // namespace fuzz
