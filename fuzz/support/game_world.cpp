/*
 * Readies a world for one input by joining the process-wide game setup to state reached through
 * the world itself. The old data folder is deleted before it is opened again, and the random seed
 * is fixed, so that runs repeat.
 */
#include "fuzz/support/game_world.h"

#include <system_error>

#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "engine/setup/pointer_picking.h"
#include "engine/setup/ui_setup.h"
#include "fuzz/support/fuzz_support.h"

namespace fuzz {

void prepareWorld(engine::World& world) {
  startGame();
  // What one input saved must not be read by the next.
  const auto data = scratchFolder() / "data";
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  engine::AppContext::of(world).open(data);
  engine::Screen::of(world).setSize(1280, 800);
  world.random().setSeed(1);
  world.system<engine::SceneManager>().setContentRoot(contentFolder());
  engine::installPointerPicking(world);
  engine::installUiEnvironment(world);
}

}  // namespace fuzz
