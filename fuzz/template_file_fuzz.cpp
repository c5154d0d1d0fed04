// Any bytes as a template file: checking it gives one error or a template; a template that
// checks also loads into a scene that names it, copies of it run a few frames, and the scene
// with its copies saves to a file that loads back and saves to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_loader.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/scene_round_trip.h"

namespace {

constexpr const char* kPath = "fuzz/template.json";

// A scene whose only use of the template is a reference, as a spawner's field would hold it.
constexpr const char* kNamingScene = R"({"scene": "Fuzz", "objects": [
  {"id": "holder", "name": "Holder", "components": [
    {"type": "StateSaverAndLoader",
     "fields": {"arrayOfAllObjects": [{"template": "fuzz/template.json"}]}}]}]})";

void copyAndRun() {
  engine::World world;
  engine::LoadResult loaded = engine::SceneLoader::loadText(world, kNamingScene, "scene fuzz");
  if (!loaded.ok) {
    std::fprintf(stderr, "a template that checks does not load: %s\n", loaded.error.c_str());
    std::abort();
  }
  engine::GameObject* original = world.system<engine::LoadedScene>().fileTemplate(kPath);
  if (!original) std::abort();
  world.instantiate(*original);
  world.instantiate(*original, {1, 2, 0}, engine::Quat::identity());
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
  fuzz::checkSavedSceneLoadsBack(world);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startGame();
  fuzz::writeContentFile(kPath, fuzz::asText(data, size));
  engine::LoadResult checked = engine::SceneLoader::checkTemplate(kPath);
  if (!checked.ok) {
    if (checked.error.empty()) std::abort();
  } else {
    copyAndRun();
  }
  fuzz::endInput();
  return 0;
}
