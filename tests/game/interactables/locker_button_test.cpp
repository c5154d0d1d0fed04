/*
 * Drives two doors through one button and checks their states, their sounds and the camera hold.
 * The doors do not listen to touches themselves, so a change of state comes from the button or
 * from the test. Each test calls settle() first, so that the doors' start-up is over before the
 * first touch.
 */
#include "game/interactables/locker_button.h"

#include "tests/game/interactables/device_scene_fixture.h"

namespace game::interactables_test {
namespace {

// A wardrobe's two doors, driven only by a button on its front.
class LockerButtonTest : public DeviceSceneTest {
 protected:
  void SetUp() override {
    DeviceSceneTest::SetUp();
    buildRig();
    // Keeps the doors and the button from waking until their fields are set.
    engine::World::BuildScope build(world);
    for (float x : {-1.0f, 1.0f}) {
      auto* door = device("door", {x, 0, 0}, {1, 3}, 50)->addComponent<LockerObject>();
      door->isWorkingIndependently = false;
      door->rotationAngleY = 135;
      door->openingSound = sound("creak");
      doors.push_back(door);
    }
    button = device("button", {0, -2, 0}, {0.8f, 0.8f}, 60)->addComponent<LockerButton>();
    button->arrayOfLockers = {doors[0], doors[1]};
    button->tappingSound = sound("click");
  }
  std::vector<lockerState> states() const {
    return {doors[0]->CurrentState(), doors[1]->CurrentState()};
  }

  std::vector<LockerObject*> doors;
  LockerButton* button = nullptr;
};

TEST_F(LockerButtonTest, EachTapOpensOrClosesEveryDoorTogetherAndHoldsThePanMeanwhile) {
  using S = lockerState;
  settle();
  down({0, -2});
  EXPECT_EQ(states(), (std::vector<S>{S::open, S::open}));
  EXPECT_TRUE(CameraController::stop);
  up();
  EXPECT_FALSE(CameraController::stop);
  EXPECT_EQ(times("click"), 1u);
  EXPECT_EQ(times("creak"), 2u) << "each door plays its own sound";
  // A swing lasts about a second, so the angle is read just after it.
  runFor(1.1f);
  for (LockerObject* door : doors) {
    EXPECT_NEAR(door->transform().localEulerAngles().y, 135, 1e-3);
  }

  tap({0, -2});
  EXPECT_EQ(states(), (std::vector<S>{S::close, S::close}));
  runFor(1.1f);
  EXPECT_NEAR(doors[1]->transform().localEulerAngles().y, 0, 1e-3);

  // Doors that somehow differ follow the first one's state, and end up the same.
  doors[1]->CurrentState(S::open);
  tap({0, -2});
  EXPECT_EQ(states(), (std::vector<S>{S::open, S::open}));
  EXPECT_EQ(times("click"), 3u);
}

TEST_F(LockerButtonTest, ATapBesideTheButtonDoesNothing) {
  settle();
  // The button spans x from -0.4 to 0.4 and the doors end at x = 2, so this point is clear of them
  // all.
  tap({3, -2});
  EXPECT_EQ(states(), (std::vector<lockerState>{lockerState::close, lockerState::close}));
  EXPECT_EQ(times("click"), 0u);
}

}  // namespace
}  // namespace game::interactables_test
