#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "tests/game/scenario/curtain_wait.h"

namespace game::scenario_test {

// Loads a building scene from content/ as the game opens it (the scene, its first frame) and
// plays until its curtain has drawn back, so that a test's first touch reaches the room.
inline void openBuildingScene(engine::World& world, const std::string& scene, int buildIndex,
                              float frame) {
  auto& scenes = world.system<engine::SceneManager>();
  scenes.setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  scenes.loadScene(scene);
  world.step(0);
  ASSERT_EQ(scenes.activeSceneName(), scene);
  ASSERT_EQ(scenes.activeSceneBuildIndex(), buildIndex);
  world.step(frame);
  waitForTheCurtain(world, frame);
}

}  // namespace game::scenario_test
