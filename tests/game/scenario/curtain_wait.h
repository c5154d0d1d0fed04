#pragma once

#include "engine/core/world.h"
#include "game/shell/splash_controller.h"

namespace game::scenario_test {

// A building scene opens behind its curtain, which takes every touch until it has drawn back:
// runs frames until it has (at most a few seconds), so that a test's first touch reaches the
// room.
inline void waitForTheCurtain(engine::World& world, float frame = 1.0f / 60) {
  for (int i = 0; i < 300; ++i) {
    SplashController* splash = SplashController::instance.get();
    if (!splash || splash->isOpen()) return;
    world.step(frame);
  }
}

}  // namespace game::scenario_test
