/*
 * Presses the back key in a simulated scene and checks that one scene load is begun per exit, and
 * that a failed load leaves the scene usable. The fixture's build names the target scene before
 * the rig settles; tests then press a key, step, and read the recorded loads and the script's own
 * counters.
 */
#include "game/interactables/back_button_script.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/interactables/door_scene_fixture.h"

namespace game::interactables_test {
namespace {

class BackButtonScriptTest : public DoorSceneTest {
 protected:
  void build(const std::string& scene) {
    {
      engine::World::BuildScope scope(world);
      back = world.createObject("BackKey")->addComponent<BackButtonScript>();
      back->goToSceneName = scene;
    }
    buildRig();
    settle();
  }
  BackButtonScript* back = nullptr;
};

TEST_F(BackButtonScriptTest, LeavesAtOnceAndASecondPressWhileLoadingDoesNothing) {
  build("NextRoom");
  const long frame = world.time().frameCount;
  input().beginFrame();
  input().key(engine::KeyCode::Escape, true);
  world.step(kFrame);
  ASSERT_EQ(loads().size(), 1u);
  // The key is queued before the step and the step advances the frame count by one, so frame + 1
  // means no delay at all.
  EXPECT_EQ(loads()[0].frame, frame + 1) << "in the very frame of the press";
  EXPECT_TRUE(loads()[0].async);
  EXPECT_TRUE(back->exitUnderWay());
  input().beginFrame();
  input().key(engine::KeyCode::Escape, false);
  input().key(engine::KeyCode::Back, true);  // the phone's own back key, before the load ends
  world.step(kFrame);
  EXPECT_EQ(loads().size(), 1u);
  runFor(0.3f);
  EXPECT_EQ(activeScene(), "NextRoom");
  EXPECT_EQ(loads().size(), 1u);
}

TEST_F(BackButtonScriptTest, ASceneThatCannotLoadLeavesTheChildThereWithOneLinePerPress) {
  build("2.SelectionScene");
  pressBack();
  // Gives the failed load time to be reported, after which both flags must be down again or the
  // second press would be ignored.
  runFor(0.2f);
  EXPECT_EQ(logLinesStartingWith("scene load failed: "), 1u);
  EXPECT_FALSE(back->leaving());
  EXPECT_FALSE(back->exitUnderWay());
  EXPECT_NE(world.find("Main Camera"), nullptr) << "the scene stays";
  pressBack();
  runFor(0.2f);
  EXPECT_EQ(logLinesStartingWith("scene load failed: "), 2u);
  EXPECT_EQ(back->exitsBegun(), 2);
  EXPECT_EQ(back->exitsFailed(), 2);
}

}  // namespace
}  // namespace game::interactables_test
