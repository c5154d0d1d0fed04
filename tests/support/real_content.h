#pragma once

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/setup/engine_setup.h"
#include "game/register_types.h"

namespace testing_support {

// The engine made ready for the game's own content as the game makes it: every engine and game
// type registered, pictures and sounds read from content/ (generated sounds from the build
// tree), a 1280 x 800 screen; the log emptied.
inline void useRealContent(engine::World& world) {
  engine::Log::instance().clear();
  engine::registerEngineModules();
  game::registerAllTypes();
  engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  engine::AssetStore::instance().setGeneratedRoot(PLAYTOWN_BINARY_DIR);
  engine::Screen::of(world).setSize(1280, 800);
}

}  // namespace testing_support
