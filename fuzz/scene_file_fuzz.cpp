// Any bytes as a scene file: loading must either build the scene or give one error, never
// crash, and a failed load must leave the world as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/setup/engine_setup.h"
#include "game/register_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::registerEngineModules();
    game::registerAllTypes();
    return true;
  }();
  (void)ready;
  engine::World world;
  world.createObject("kept");
  const size_t before = world.objectCount();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::LoadResult result = engine::SceneLoader::loadText(world, text, "fuzz.json");
  if (!result.ok && world.objectCount() != before) std::abort();
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
  engine::Log::instance().clear();
  return 0;
}
