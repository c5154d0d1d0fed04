#include "fuzz/support/scene_round_trip.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_saver.h"

namespace fuzz {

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

}  // namespace fuzz
