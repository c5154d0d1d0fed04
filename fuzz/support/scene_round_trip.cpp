#include "fuzz/support/scene_round_trip.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_saver.h"

namespace fuzz {
namespace {

size_t objectsIn(const nlohmann::json& objects) {
  size_t n = 0;
  for (const auto& o : objects) {
    ++n;
    if (auto children = o.find("children"); children != o.end()) n += objectsIn(*children);
  }
  return n;
}

}  // namespace

void checkSavedSceneLoadsBack(engine::World& world) {
  nlohmann::json saved = engine::saveScene(world);
  engine::World again;
  engine::LoadResult reloaded = engine::SceneLoader::loadText(again, saved.dump(), "scene saved");
  if (!reloaded.ok) {
    std::fprintf(stderr, "a saved scene does not load: %s\n%s\n", reloaded.error.c_str(),
                 saved.dump(1).c_str());
    std::abort();
  }
  // A component that makes objects when it wakes (a thread copied from its template) makes
  // them again in the loaded world, on top of the saved ones; such a scene cannot save to the
  // same text, and is held only to loading back.
  if (again.objectCount() != objectsIn(saved["objects"])) return;
  nlohmann::json savedAgain = engine::saveScene(again);
  if (savedAgain != saved) {
    std::fprintf(stderr, "saving a saved scene changed it:\n%s\n---\n%s\n", saved.dump(1).c_str(),
                 savedAgain.dump(1).c_str());
    std::abort();
  }
}

}  // namespace fuzz
