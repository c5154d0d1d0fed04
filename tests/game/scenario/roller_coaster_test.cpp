// The roller coaster as a child plays it: riders kept in their cars while the train runs its
// track, the camera following to x 7.95 in 11 s and jumping home, and the hand-back at the end.
#include "engine/tween/tween_manager.h"
#include "game/park/roller_coaster_curve.h"
#include "tests/game/scenario/ride_scene_fixture.h"

namespace game::scenario_test {
namespace {

// World coordinates, turned into pixels through the camera as it stands at that moment, so the
// first test presses it while the camera is still at home.
constexpr Vec2 kStartButton{-5.9f, -3.8f};
// Counted from the press of the start button; the first test allows 0.1 s more before it expects
// everything handed back.
constexpr float kRideSeconds = 13.6f;

class RollerCoasterTest : public RideSceneTest {
 protected:
  void SetUp() override { load("8.RollerCoaster", 8); }
  engine::Animator& trainAnimator() { return component<engine::Animator>("Train"); }
  Vec3 cameraAt() { return at("Main Camera"); }
  // The button takes touches through its collider, so a disabled collider means a tap cannot start
  // a second ride.
  bool startLive() { return component<engine::BoxCollider2D>("btn").enabled(); }
  // Runs until `seconds` of game time have passed since `since`.
  void runUntil(double since, double seconds) {
    while (world.time().time < since + seconds) world.step(kFrame);
  }
};

TEST_F(RollerCoasterTest, TheCameraFollowsTheTrainToX795In11SecondsAndJumpsHome) {
  run(1);
  const Vec3 station = at("Train/Car1");
  finger.down(screen(kStartButton));
  // Read between press and release, so any game time the release takes already counts towards the
  // deadlines below.
  const double started = world.time().time;
  finger.up();
  EXPECT_TRUE(playing("rollerCoasterSound"));
  EXPECT_TRUE(backLocked());
  EXPECT_FALSE(startLive());
  EXPECT_EQ(faceOf("btn"), "ride_wait");
  EXPECT_TRUE(trainAnimator().enabled());
  EXPECT_FALSE(seatsOpen("Train/Car1/SeatArea"));
  EXPECT_FALSE(seatsOpen("Train/Car2/SeatArea"));
  EXPECT_FALSE(character("Tom").isAllowToDrag);
  EXPECT_FALSE(character("Rosa").isAllowToDrag) << "every seat of every car";

  // Deadlines count from `started`, so the time the drag below uses up is not added on top. At
  // half of the 11 s an even pace would put the camera near x 3.98; the loose bounds accept other
  // pacing too.
  runUntil(started, 5.5);
  EXPECT_GT(cameraAt().x, 3);
  EXPECT_LT(cameraAt().x, 7.95f);
  EXPECT_NEAR(cameraAt().y, 0, 1e-4);
  EXPECT_GT(at("Train/Car1").y, station.y + 2) << "up the hill";
  // The drop point follows the camera's current x, because the view has moved away from the
  // station.
  drag(torsoOf("Tom"), {cameraAt().x, -4});
  EXPECT_EQ(seatOf("Tom"), "SeatArea/Seat1") << "kept in the car";

  // The checks at 10.9 s and 11.05 s bracket the 11 s mark: almost at x 7.95, then home 0.15 s
  // later, which leaves no time for a slow return.
  runUntil(started, 10.9);
  EXPECT_GT(cameraAt().x, 7.9f);
  EXPECT_LE(cameraAt().x, 7.95f + 1e-4f);
  runUntil(started, 11.05);
  EXPECT_TRUE(near(cameraAt(), {0, 0, -10})) << "home as the 11 s are up";
  EXPECT_TRUE(trainAnimator().enabled()) << "whatever the train is doing";
  EXPECT_TRUE(backLocked());

  runUntil(started, kRideSeconds + 0.1);
  EXPECT_FALSE(trainAnimator().enabled());
  EXPECT_FALSE(playing("rollerCoasterSound"));
  EXPECT_FALSE(backLocked());
  EXPECT_TRUE(startLive());
  EXPECT_EQ(faceOf("btn"), "ride_go");
  EXPECT_TRUE(seatsOpen("Train/Car1/SeatArea"));
  EXPECT_TRUE(seatsOpen("Train/Car2/SeatArea"));
  EXPECT_TRUE(character("Rosa").isAllowToDrag);
  EXPECT_LT(Vec3::distance(at("Train/Car1"), station), 0.05f) << "back in the station";
  EXPECT_TRUE(near(cameraAt(), {0, 0, -10}));
  EXPECT_EQ(seatOf("Tom"), "SeatArea/Seat1");
  // The same kind of drag that failed during the ride now frees Tom from his seat.
  drag(torsoOf("Tom"), {3, -4});
  EXPECT_EQ(character("Tom").transform().parent(), nullptr);
  expectNothingStuck();
}

TEST_F(RollerCoasterTest, ARiderSeatedFromTheBarRidesTheWholeTrackAndTheTrainCanGoAgain) {
  openBar();
  seat("Ana", "Train/Car2/SeatArea/Seat1");
  ASSERT_EQ(seatOf("Ana"), "SeatArea/Seat1");
  tapWorld(kStartButton);
  run(1);
  EXPECT_FALSE(bar().isCharacterPanelOpen);
  float furthest = 0;
  // Steps of 0.5 s from 0 to 13.5 make 28 samples, or 14 s. With the second already run that is 15
  // s, so the ride is over when the start button is checked below.
  for (float t = 0; t < kRideSeconds; t += 0.5f) {
    run(0.5f);
    furthest = std::max(furthest, character("Ana").transform().position().x);
    EXPECT_NEAR(character("Ana").transform().position().z, 0, 1e-4);
  }
  EXPECT_GT(furthest, 14) << "out to the far end of the track";
  EXPECT_EQ(seatOf("Ana"), "SeatArea/Seat1");
  EXPECT_TRUE(startLive());

  tapWorld(kStartButton);
  EXPECT_TRUE(trainAnimator().enabled()) << "a second ride";
  EXPECT_EQ(heard("coaster_ride"), 2u);
}

}  // namespace
}  // namespace game::scenario_test
