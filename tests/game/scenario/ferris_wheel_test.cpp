// The ferris wheel as a child plays it: the start button sets it turning seen from afar with
// the riders kept in their cabins, the stop button puts everything back as it was, and the
// next start goes on from where the wheel stopped.
#include "game/park/ferris_wheel.h"
#include "tests/game/scenario/ride_scene_fixture.h"

namespace game::scenario_test {
namespace {

constexpr Vec2 kStartButton{6.0f, -3.2f};
constexpr Vec2 kStopButton{6.0f, -0.8f};

class FerrisWheelTest : public RideSceneTest {
 protected:
  void SetUp() override { load("9.FerrisWheel", 10); }
  engine::Animator& wheelAnimator() {
    return *child("MainSwing", "Wheel").getComponent<engine::Animator>();
  }
  float wheelAngle() { return child("MainSwing", "Wheel").transform().localEulerAngles().z; }
  // Whether the object is shown: a root by its name, or a path from a root.
  bool shown(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (auto* root : world.roots()) {
      if (root->gameObject().name() != rootName) continue;
      if (slash == std::string::npos) return root->gameObject().activeSelf();
      engine::Transform* t = root->find(path.substr(slash + 1));
      return t && t->gameObject().activeInHierarchy();
    }
    ADD_FAILURE() << "no " << path;
    return false;
  }
  std::string background() {
    return component<engine::SpriteRenderer>("Background").sprite()->name();
  }
  void expectAtRest() {
    EXPECT_FALSE(wheelAnimator().enabled());
    EXPECT_TRUE(shown("Startbox"));
    EXPECT_TRUE(shown("Ground"));
    EXPECT_TRUE(shown("BackCanvas/backbtn"));
    EXPECT_FALSE(shown("Stopbox"));
    EXPECT_EQ(background(), "ride_wheel_background_near");
    EXPECT_EQ(at("MainSwing"), (Vec3{0, 0, 0}));
    EXPECT_EQ(object("MainSwing").transform().localScale(), (Vec3{1, 1, 1}));
    for (int i = 1; i <= 6; ++i) {
      EXPECT_TRUE(seatsOpen("MainSwing/Wheel/Cabin" + std::to_string(i))) << i;
    }
  }
};

TEST_F(FerrisWheelTest, TheWheelTurnsSeenFromAfarAndTheStopButtonPutsEverythingBack) {
  expectAtRest();
  ASSERT_EQ(seatOf("Tom"), "Cabin1/Seat1");
  ASSERT_EQ(seatOf("Rosa"), "Cabin2/Seat2");
  openBar();
  tapWorld(kStartButton);
  EXPECT_TRUE(wheelAnimator().enabled());
  EXPECT_FALSE(shown("Startbox"));
  EXPECT_FALSE(shown("Ground"));
  EXPECT_FALSE(shown("BackCanvas/backbtn"));
  EXPECT_TRUE(shown("Stopbox")) << "and not stopped by the same tap";
  EXPECT_EQ(background(), "ride_wheel_background_far");
  EXPECT_TRUE(near(object("MainSwing").transform().localScale(), {0.5f, 0.5f, 1}));
  EXPECT_TRUE(near(at("MainSwing"), {0, -1.94f, 0}));
  EXPECT_TRUE(playing("FerrisWheelSound"));
  EXPECT_FALSE(seatsOpen("MainSwing/Wheel/Cabin1"));
  EXPECT_FALSE(character("Tom").isAllowToDrag);
  EXPECT_FALSE(character("Rosa").isAllowToDrag);
  run(1);
  EXPECT_FALSE(bar().isCharacterPanelOpen);

  // Round it goes, the cabins hanging upright, the riders in them.
  run(5);
  EXPECT_GT(std::fabs(wheelAngle() - 360), 30) << wheelAngle();
  const engine::Transform& cabin = *object("MainSwing").transform().find("Wheel/Cabin1");
  EXPECT_NEAR(std::fmod(cabin.eulerAngles().z + 360, 360), 0, 0.5f);
  drag(torsoOf("Tom"), {-5, -3});
  EXPECT_EQ(seatOf("Tom"), "Cabin1/Seat1");
  EXPECT_FALSE(shown("BackCanvas/backbtn"));

  tapWorld(kStopButton);
  expectAtRest();
  EXPECT_FALSE(playing("FerrisWheelSound"));
  EXPECT_TRUE(character("Tom").isAllowToDrag);
  EXPECT_TRUE(character("Rosa").isAllowToDrag);
  const float stoppedAt = wheelAngle();
  run(2);
  EXPECT_NEAR(wheelAngle(), stoppedAt, 1e-3) << "stays where it stopped";
  drag(torsoOf("Tom"), {-5, -3});
  EXPECT_EQ(character("Tom").transform().parent(), nullptr) << "taken out of the cabin";
  expectNothingStuck();
  pressBack();
  EXPECT_EQ(lastSceneAskedFor(), "5.Swings");
}

TEST_F(FerrisWheelTest, StartedAgainTheWheelGoesOnFromWhereItStopped) {
  run(1);
  tapWorld(kStartButton);
  run(7);
  tapWorld(kStopButton);
  const float stoppedAt = wheelAngle();
  ASSERT_GT(std::fabs(std::fmod(stoppedAt, 360)), 20);
  tapWorld(kStartButton);
  EXPECT_LT(std::fabs(wheelAngle() - stoppedAt), 5) << "no jump back to the first pose";
  EXPECT_TRUE(wheelAnimator().enabled());
}

// Let go in the air she falls; caught again on the way down and put in a cabin, she sits in it
// and not down on the floor where the fall was taking her.
TEST_F(FerrisWheelTest, ARiderCaughtInTheMiddleOfAFallSitsInTheCabinSheIsPutIn) {
  run(1);
  finger.drag(screen(torsoOf("Rosa")), screen({-5, 2}), 6);
  run(0.2f);
  const float falling = character("Rosa").transform().position().y;
  ASSERT_EQ(character("Rosa").transform().parent(), nullptr);
  ASSERT_LT(falling, 2) << "on the way down";
  ASSERT_GT(falling, at("Floor").y + 0.5f);
  const Vec3 seat = at("MainSwing/Wheel/Cabin4/Seat1");
  finger.drag(screen(torsoOf("Rosa")), screen({seat.x, seat.y + 0.35f}), 6);
  run(1);
  ASSERT_EQ(seatOf("Rosa"), "Cabin4/Seat1");
  EXPECT_TRUE(near(character("Rosa").transform().position(), seat))
      << character("Rosa").transform().position();
  EXPECT_EQ(character("Rosa").transform().localPosition(), (Vec3{0, 0, 0}));
  expectNothingStuck();
}

}  // namespace
}  // namespace game::scenario_test
