// The drop tower as a child plays it: a rider seated from the bar, the start button, the second
// it waits while the bar slides away, the climb with the camera going up after the seats, the
// drop and the hand-back; and the video advert every visit asks for.
#include "game/park/verticle_swing.h"
#include "game/services/ad_services.h"
#include "tests/game/scenario/ride_scene_fixture.h"

namespace game::scenario_test {
namespace {

constexpr Vec2 kStartButton{5.8f, -3.4f};
constexpr float kRestY = -2.0f;
constexpr float kRideSeconds = 10;

class DropTowerTest : public RideSceneTest {
 protected:
  void SetUp() override { load("7.RollerVerticle", 7); }
  engine::Animator& seatsAnimator() { return component<engine::Animator>("Seats"); }
  Vec3 cameraAt() { return at("Main Camera"); }
  bool startLive() { return component<engine::BoxCollider2D>("start").enabled(); }
  void runUntil(double since, double seconds) {
    while (world.time().time < since + seconds) world.step(kFrame);
  }
  engine::GameObject& safetyBar(int n) { return object("Seats/SafetyBar" + std::to_string(n)); }
};

TEST_F(DropTowerTest, TheClimbStartsASecondAfterTheTapThenTheSeatsDropAndTheRideIsHandedBack) {
  openBar();
  seat("Mia", "Seats/SeatRing/Seat2");
  ASSERT_EQ(seatOf("Mia"), "SeatRing/Seat2");
  // The safety bar comes down over her; the empty seats keep theirs up.
  run(0.1f);
  EXPECT_EQ(safetyBar(2).getComponent<engine::SpriteRenderer>()->sortingOrder(), 10);
  EXPECT_GT(safetyBar(2).getComponent<engine::SpriteRenderer>()->sortingOrder(),
            character("Mia").GetHighestSortingOrder())
      << "closed in front of her";
  EXPECT_NEAR(safetyBar(2).transform().up().y, 1, 1e-4) << "hanging down over her chest";
  EXPECT_EQ(safetyBar(1).getComponent<engine::SpriteRenderer>()->sortingOrder(), 0);
  EXPECT_NEAR(safetyBar(1).transform().up().y, -1, 1e-4) << "turned over, up out of the way";

  tapWorld(kStartButton);
  const double tapped = world.time().time - 0.1;
  EXPECT_TRUE(backLocked());
  EXPECT_FALSE(startLive());
  EXPECT_EQ(faceOf("start"), "ride_wait");
  EXPECT_FALSE(component<engine::Button>("CharacterBarButton").interactable)
      << "the bar started closing at once";
  EXPECT_FALSE(playing("verticalSound"));
  EXPECT_FALSE(seatsAnimator().enabled());
  runUntil(tapped, 0.95);
  EXPECT_FALSE(playing("verticalSound")) << "not before a second has passed";
  EXPECT_NEAR(at("Seats").y, kRestY, 1e-4);
  EXPECT_FALSE(bar().isCharacterPanelOpen);
  runUntil(tapped, 1.05);
  EXPECT_TRUE(playing("verticalSound"));
  EXPECT_TRUE(seatsAnimator().enabled());
  EXPECT_TRUE(character("Mia").isAllowToDrag) << "the tower keeps nobody on";

  // Up: the camera goes up after the seats and she rides with them.
  runUntil(tapped, 1 + 5.5);
  EXPECT_TRUE(near(cameraAt(), {0, 6.6f, -10}));
  EXPECT_GT(at("Seats").y, 7);
  EXPECT_EQ(seatOf("Mia"), "SeatRing/Seat2");
  EXPECT_TRUE(near(character("Mia").transform().position(), at("Seats/SeatRing/Seat2")));
  tapWorld(kStartButton + Vec2{0, 6.6f});
  EXPECT_EQ(heard("tower_climb"), 1u) << "a tap up there starts nothing";

  // The drop: the climb's sound gives way to the fall's, the camera comes back down.
  runUntil(tapped, 1 + 6.9);
  EXPECT_FALSE(playing("verticalSound"));
  EXPECT_TRUE(playing("Dropping"));
  EXPECT_TRUE(near(cameraAt(), {0, 0, -10}));

  runUntil(tapped, 1 + kRideSeconds + 0.1);
  EXPECT_FALSE(backLocked());
  EXPECT_FALSE(playing("Dropping"));
  EXPECT_FALSE(seatsAnimator().enabled());
  EXPECT_NEAR(at("Seats").y, kRestY, 1e-4) << "back in its first pose";
  EXPECT_TRUE(startLive());
  EXPECT_EQ(faceOf("start"), "ride_go");
  EXPECT_EQ(seatOf("Mia"), "SeatRing/Seat2");
  drag(torsoOf("Mia"), {-4, -3.8f});
  EXPECT_EQ(character("Mia").transform().parent(), nullptr);
  expectNothingStuck();

  pressBack();
  EXPECT_EQ(lastSceneAskedFor(), "5.Swings");
}

TEST_F(DropTowerTest, ARiderCanBeTakenOffWhileTheSeatsClimb) {
  openBar();
  seat("Leo", "Seats/SeatRing/Seat1");
  tapWorld(kStartButton);
  run(3.5f);
  ASSERT_GT(at("Seats").y, 0) << "on the way up";
  drag(torsoOf("Leo"), {-5, -2});
  EXPECT_EQ(character("Leo").transform().parent(), nullptr);
  EXPECT_NEAR(character("Leo").transform().position().z, 0, 1e-4);
}

// Counts the video adverts asked for.
class Videos : public PlacementVideoService {
 public:
  Videos() { AdServices::setPlacementVideo(this); }
  ~Videos() override { AdServices::setPlacementVideo(nullptr); }
  void initialize(std::string_view) override {}
  void play(std::string_view) override { ++plays; }
  int plays = 0;
};

class DropTowerVisitsTest : public RideSceneTest {};

TEST_F(DropTowerVisitsTest, EveryVisitAsksForAVideoAdvert) {
  Videos videos;
  load("7.RollerVerticle", 7);
  EXPECT_EQ(videos.plays, 1);
  run(1);
  auto& scenes = world.system<engine::SceneManager>();
  scenes.loadScene("7.RollerVerticle");
  run(0.5f);
  EXPECT_EQ(videos.plays, 2);
  EXPECT_NEAR(engine::Camera::main(world)->aspect(), 1.5f, 1e-6);
}

}  // namespace
}  // namespace game::scenario_test
