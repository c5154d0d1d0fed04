/*
 * Checks a door that swaps its closed and open pictures when tapped and, while open, shows a
 * button that leaves for the next scene. Each test calls build() first, which makes the curtain,
 * the button and the door and lets the scene settle. A press on the button starts a wait during
 * which the curtain closes, and the scene load follows; the tests read its progress from the door,
 * the curtain's animator, the load requests and the log.
 */
#include "game/interactables/door_scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input/camera_controller.h"
#include "tests/game/interactables/door_scene_fixture.h"

namespace game::interactables_test {
namespace {

// A door at (3, 0) whose pictures are 2 units square, the closed one and the open one on the
// same spot.
class DoorScriptsTest : public DoorSceneTest {
 protected:
  // The curtain and the button come first because the door is handed the button while it is being
  // built. Without a curtain `splash` stays null, so such a test must not ask for its animator
  // state.
  void build(const std::string& nextScene = "NextRoom", bool withCurtain = true) {
    if (withCurtain) splash = curtain();
    button = nextButton();
    {
      engine::World::BuildScope scope(world);
      engine::GameObject* object = world.createObject("Door");
      object->transform().setPosition(kDoorAt);
      closed = world.createObject("DoorClosed", &object->transform());
      addSprite(*closed, -70, kDoorWidth);
      opened = world.createObject("DoorOpen", &object->transform());
      addSprite(*opened, -70, kDoorWidth);
      door = object->addComponent<DoorScripts>();
      door->closeDoor = closed;
      door->openDoor = opened;
      door->nextButton = button;
      door->nextSceneName = nextScene;
      door->openingSound = sound("door_open");
      door->closingSound = sound("door_close");
    }
    buildRig();
    settle();
  }
  // The door's right edge, and a point just beyond it.
  float edge() const { return kDoorAt.x + kDoorWidth / 2; }

  static constexpr engine::Vec3 kDoorAt{3, 0, 0};
  static constexpr float kDoorWidth = 2;

  SplashController* splash = nullptr;
  engine::Button* button = nullptr;
  engine::GameObject* closed = nullptr;
  engine::GameObject* opened = nullptr;
  DoorScripts* door = nullptr;
};

TEST_F(DoorScriptsTest, StartsClosedWithItsButtonHiddenAndItsClosingSoundOnce) {
  build();
  runFor(1);
  EXPECT_TRUE(closed->activeSelf());
  EXPECT_FALSE(opened->activeSelf());
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_EQ(played(), (std::vector<std::string>{"door_close"}));
}

TEST_F(DoorScriptsTest, TapsOnThePictureOpenAndCloseItAndTapsBesideItChangeNothing) {
  build();
  struct Step {
    const char* what;
    engine::Vec2 at;
    bool openAfter;
    std::vector<std::string> heard;
  };
  // The steps build on one another: each starts with the door as the step before left it. A tap at
  // x = 4.05 misses and one at exactly 4 counts, so the edge belongs to the door.
  const Step steps[] = {
      {"beside the closed door", {edge() + 0.05f, 0}, false, {}},
      {"on the closed door's edge", {edge(), 0}, true, {"door_open"}},
      {"beside the open door", {edge() + 0.05f, 0.5f}, true, {}},
      {"on the open door", {kDoorAt.x, 0.5f}, false, {"door_close"}},
      {"on the closed door's bottom corner", {kDoorAt.x - 1, -1}, true, {"door_open"}},
  };
  for (const Step& s : steps) {
    clearPlayed();
    tap(s.at);
    runFor(0.2f);
    EXPECT_EQ(door->isOpen(), s.openAfter) << s.what;
    EXPECT_EQ(closed->activeSelf(), !s.openAfter) << s.what;
    EXPECT_EQ(opened->activeSelf(), s.openAfter) << s.what;
    EXPECT_EQ(button->gameObject().activeSelf(), s.openAfter) << s.what;
    EXPECT_EQ(played(), s.heard) << s.what;
    EXPECT_FALSE(CameraController::stop) << s.what << ": the pan is free once the touch ended";
  }
  EXPECT_TRUE(loads().empty());
}

TEST_F(DoorScriptsTest, ADragThatStartsOnTheDoorOpensItWithoutSlidingTheRoom) {
  build();
  const float x = cameraObject->transform().position().x;
  down({kDoorAt.x, 0});
  // Six moves of one unit take the finger from x = 3 to -3, far enough to slide the room if the
  // touch had been taken for a pan.
  for (int i = 1; i <= 6; ++i) moveTo({kDoorAt.x - float(i), 0});
  up();
  runFor(0.5f);
  EXPECT_TRUE(door->isOpen());
  EXPECT_FLOAT_EQ(cameraObject->transform().position().x, x);
  EXPECT_FALSE(CameraController::stop);

  // The control for the check above: without it, a camera that could not move at all would pass
  // too.
  drag({-6, 3}, {-9, 3});  // the same drag on the wall slides the room
  EXPECT_NE(cameraObject->transform().position().x, x);
}

TEST_F(DoorScriptsTest, TwoPressesWithinTheWaitCloseTheCurtainOnceAndLoadTheNextSceneOnce) {
  build();
  // Lets the opening animation, one second long, finish first, so that the closing one seen later
  // can only come from the press.
  runFor(kCurtainSeconds + 0.1f);
  tap({kDoorAt.x, 0});
  clearPlayed();
  pressNext();
  const float pressedAt = world.time().time;  // the click comes with the finger's lift
  EXPECT_TRUE(door->leaving());
  runFor(0.5f);
  EXPECT_EQ(animatorState(*splash), "curtain_close");
  pressNext();  // the button still shows: the child presses again
  EXPECT_EQ(played(), (std::vector<std::string>{"click"})) << "the second press does nothing";

  while (loads().empty() && world.time().time < pressedAt + 3) world.step(kFrame);
  ASSERT_EQ(loads().size(), 1u);
  // The load may come no earlier than the full wait, less a millisecond for rounding, and less
  // than two frames after it.
  EXPECT_GE(loads()[0].time, pressedAt + DoorScripts::kLoadDelaySeconds - 1e-3f);
  EXPECT_LT(loads()[0].time, pressedAt + DoorScripts::kLoadDelaySeconds + 2 * kFrame);
  EXPECT_TRUE(loads()[0].async);
  EXPECT_TRUE(splash->isClosed()) << "the curtain is shut before the next scene comes";
  runFor(0.5f);
  EXPECT_EQ(activeScene(), "NextRoom");
  // The request is looked at again because its outcome is known only after the load has run; a
  // repeated load would also show here as a second request.
  ASSERT_EQ(loads().size(), 1u);
  EXPECT_EQ(loads()[0].scene, "NextRoom");
  EXPECT_EQ(loads()[0].outcome, "loaded");
}

TEST_F(DoorScriptsTest, ASceneThatCannotLoadLeavesTheChildWithTheCurtainOpenAndTheDoorWorking) {
  // This name is not in the fixture's build list, so the load is bound to fail.
  build("2.SelectionScene");
  runFor(kCurtainSeconds + 0.1f);
  tap({kDoorAt.x, 0});
  pressNext();
  // Runs a little past the wait, so the load has been tried and has failed by the time the door is
  // checked.
  runFor(DoorScripts::kLoadDelaySeconds + 0.2f);
  EXPECT_EQ(logLinesStartingWith("scene load failed: "), 1u);
  EXPECT_FALSE(door->leaving());
  EXPECT_FALSE(door->exitUnderWay());
  EXPECT_EQ(door->exitsFailed(), 1);
  // The failure has to open the curtain again, which takes its own second; checking sooner would
  // find it still on the way.
  runFor(kCurtainSeconds + 0.1f);
  EXPECT_EQ(animatorState(*splash), "curtain_open");
  EXPECT_FALSE(splash->isClosed());
  EXPECT_TRUE(door->isOpen()) << "the door stays as the child left it";

  clearPlayed();
  pressNext();
  EXPECT_EQ(played(), (std::vector<std::string>{"click"})) << "the button leaves again";
  EXPECT_TRUE(door->exitUnderWay());
  runFor(DoorScripts::kLoadDelaySeconds + 0.2f);
  EXPECT_EQ(logLinesStartingWith("scene load failed: "), 2u);
  // Both tries are counted, so the first failure neither blocked the second exit nor reset the
  // count.
  EXPECT_EQ(door->exitsBegun(), 2);
}

TEST_F(DoorScriptsTest, ASceneWithoutACurtainStillLeavesAfterTheWait) {
  build("NextRoom", false);
  // The button can be pressed only while the door is open, hence the tap first.
  tap({kDoorAt.x, 0});
  pressNext();
  runFor(DoorScripts::kLoadDelaySeconds + 0.3f);
  EXPECT_EQ(activeScene(), "NextRoom");
}

}  // namespace
}  // namespace game::interactables_test
