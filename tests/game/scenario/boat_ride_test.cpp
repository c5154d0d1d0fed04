// The boat ride as a child plays it: riders seated from the bar, the power button that starts
// and stops the boat, a lap of the lake, and the way back that opens only once the boat is home.
#include "game/park/boat_scene.h"
#include "tests/game/scenario/ride_scene_fixture.h"

namespace game::scenario_test {
namespace {

constexpr Vec2 kPowerButton{6.3f, -3.7f};
constexpr Vec3 kDock{-3.0f, -2.2f, 0};
constexpr float kLapSeconds = 12;

class BoatRideTest : public RideSceneTest {
 protected:
  void SetUp() override { load("6.Boat", 6); }
  engine::Animator& boatAnimator() { return component<engine::Animator>("Boat"); }
  Vec3 boatAt() { return at("Boat"); }
};

TEST_F(BoatRideTest, RidersOnTheFirstSeatsStayAboardForALapAndAreFreedTheMomentItStops) {
  ASSERT_EQ(seatOf("Tom"), "FrontBench/Seat1") << "waiting aboard as the scene opens";
  openBar();
  seat("Mia", "Boat/BackBench/Seat1");
  ASSERT_EQ(seatOf("Mia"), "BackBench/Seat1");
  // Both sit in the boat: in front of its back wall, behind its side.
  for (const char* rider : {"Tom", "Mia"}) {
    EXPECT_GT(character(rider).GetLowesetSortingOrder(), orderOf("Boat/Back")) << rider;
    EXPECT_LT(character(rider).GetHighestSortingOrder(), orderOf("Boat/Hull")) << rider;
  }
  EXPECT_EQ(faceOf("btn"), "ride_power_off");

  tapWorld(kPowerButton);
  EXPECT_EQ(faceOf("btn"), "ride_power_on");
  EXPECT_TRUE(playing("boatSound"));
  EXPECT_TRUE(backLocked());
  EXPECT_FALSE(seatsOpen("Boat/FrontBench"));
  EXPECT_FALSE(character("Tom").isAllowToDrag);
  EXPECT_FALSE(character("Mia").isAllowToDrag);
  run(1);
  EXPECT_FALSE(bar().isCharacterPanelOpen) << "the bar slides away as the boat leaves";
  EXPECT_FALSE(object("Main Camera").transform().find("CharacterBar")->gameObject().activeSelf());

  // Out on the lake, far from the dock, she is still aboard and cannot be lifted off.
  run(3);
  const Vec3 out = boatAt();
  EXPECT_GT(Vec3::distance(out, kDock), 3) << "at " << out;
  EXPECT_TRUE(near(character("Mia").transform().position(), at("Boat/BackBench/Seat1")));
  drag(torsoOf("Mia"), {0, -4});
  EXPECT_EQ(seatOf("Mia"), "BackBench/Seat1") << "a rider on a first seat stays aboard";
  EXPECT_NEAR(character("Mia").transform().position().z, 0, 1e-4);

  tapWorld(kPowerButton);
  EXPECT_EQ(faceOf("btn"), "ride_power_off");
  EXPECT_FALSE(playing("boatSound"));
  EXPECT_TRUE(seatsOpen("Boat/FrontBench")) << "freed at once";
  EXPECT_TRUE(seatsOpen("Boat/BackBench"));
  EXPECT_TRUE(character("Mia").isAllowToDrag);
  EXPECT_TRUE(character("Tom").isAllowToDrag);
  EXPECT_TRUE(backLocked()) << "still out on the lake";

  // The boat finishes its lap and ties up at the dock, and only then may the child leave.
  run(kLapSeconds - 4.5f);
  EXPECT_EQ(boatAnimator().currentStateName(), "boat_idle");
  EXPECT_FALSE(backLocked());
  EXPECT_LT(Vec3::distance(boatAt(), kDock), 0.1f) << "at " << boatAt();
  EXPECT_EQ(seatOf("Tom"), "FrontBench/Seat1");
  drag(torsoOf("Tom"), {3, -4});
  EXPECT_EQ(character("Tom").transform().parent(), nullptr) << "taken off at the dock";
  expectNothingStuck();
}

TEST_F(BoatRideTest, ARiderOnASecondSeatCanBeLiftedOffWhileTheBoatSails) {
  ASSERT_EQ(seatOf("Rosa"), "BackBench/Seat2");
  run(1);
  tapWorld(kPowerButton);
  EXPECT_TRUE(character("Rosa").isAllowToDrag);
  EXPECT_FALSE(character("Tom").isAllowToDrag);
  run(2);
  drag(torsoOf("Rosa"), {5, -4});
  EXPECT_EQ(character("Rosa").transform().parent(), nullptr);
  EXPECT_NEAR(character("Rosa").transform().position().y, at("Floor").y, 1.0f)
      << "stands on the shore";
  EXPECT_EQ(boatAnimator().currentStateName(), "boat_sail");
}

TEST_F(BoatRideTest, AnEmptyBoatSailsLapAfterLapUntilStoppedAndOnlyThenLetsTheChildLeave) {
  run(1);
  drag(torsoOf("Tom"), {2, -4});
  drag(torsoOf("Rosa"), {4, -4});
  ASSERT_EQ(seatOf("Tom"), "");
  ASSERT_EQ(seatOf("Rosa"), "");
  tapWorld(kPowerButton);
  run(2 * kLapSeconds + 2);
  EXPECT_EQ(boatAnimator().currentStateName(), "boat_sail") << "still going round";
  EXPECT_GT(Vec3::distance(boatAt(), kDock), 0.5f);
  EXPECT_TRUE(backLocked());
  pressBack();
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneName(), "6.Boat");

  tapWorld(kPowerButton);
  run(kLapSeconds);
  EXPECT_FALSE(backLocked());
  EXPECT_EQ(world.system<engine::Audio>().records().back().kind, engine::AudioRecord::Kind::Stop);
  pressBack();
  EXPECT_EQ(lastSceneAskedFor(), "5.Swings");
}

TEST_F(BoatRideTest, StartedAgainBeforeItIsHomeTheBoatSailsOnWithTheWayBackShut) {
  run(1);
  tapWorld(kPowerButton);
  run(3);
  tapWorld(kPowerButton);
  run(2);
  tapWorld(kPowerButton);
  EXPECT_TRUE(playing("boatSound"));
  run(kLapSeconds);
  EXPECT_EQ(boatAnimator().currentStateName(), "boat_sail");
  EXPECT_TRUE(backLocked()) << "the lap end passed while it was running again";
}

}  // namespace
}  // namespace game::scenario_test
