// Any bytes as a scene file, read with every real component type and the real content: loading
// either builds the scene or gives one error and leaves the world as it was; a scene that loads
// runs a few frames, and saving it gives a file that loads back and saves to the same text.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_saver.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Numbers a float cannot hold are refused by the loader itself in time; until then such a
// scene is not held to the saving promise (infinity has no JSON text).
bool holdsOnlyFloatNumbers(const nlohmann::json& j) {
  if (j.is_number_float()) return std::fabs(j.get<double>()) <= FLT_MAX;
  if (j.is_number_integer()) return std::fabs(j.get<double>()) <= FLT_MAX;
  if (j.is_structured()) {
    for (const auto& item : j) {
      if (!holdsOnlyFloatNumbers(item)) return false;
    }
  }
  return true;
}

void checkSavedSceneLoadsBack(engine::World& world) {
  nlohmann::json saved = engine::saveScene(world);
  engine::World again;
  engine::LoadResult reloaded = engine::SceneLoader::loadText(again, saved.dump(), "scene saved");
  if (!reloaded.ok) {
    std::fprintf(stderr, "a saved scene does not load: %s\n%s\n", reloaded.error.c_str(),
                 saved.dump(1).c_str());
    std::abort();
  }
  nlohmann::json savedAgain = engine::saveScene(again);
  if (savedAgain != saved) {
    std::fprintf(stderr, "saving a saved scene changed it:\n%s\n---\n%s\n", saved.dump(1).c_str(),
                 savedAgain.dump(1).c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startGame();
  {
    engine::World world;
    world.createObject("kept");
    const size_t before = world.objectCount();
    std::string_view text = fuzz::asText(data, size);
    engine::LoadResult result = engine::SceneLoader::loadText(world, text, "scene fuzz.json");
    if (!result.ok) {
      if (result.error.empty() || world.objectCount() != before) std::abort();
    } else {
      nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
      if (holdsOnlyFloatNumbers(document)) checkSavedSceneLoadsBack(world);
      for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
    }
  }
  fuzz::endInput();
  return 0;
}
