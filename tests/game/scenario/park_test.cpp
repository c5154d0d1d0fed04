// The park as a child plays it: the real scene file and the shared record, touches through the
// input service, simulated time; what is asserted is what the child would see.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "game/scenes/main_controller.h"
#include "game/scenes/scene_state_saver.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

// Seats characters, carries props, pans and leaves the park, checking after each step where things
// ended up and how they are drawn. The fixture empties the shared record before opening the scene,
// so the children start in their panel slots; tests about leaving open the park a second time
// without clearing it, and what was saved must then come back. Positions are read in world units
// and turned into touches at the moment of use, because both the camera and the panel move. Most
// tests close with expectSettled, which demands that nothing is held or still in motion.
const char* const kKids[] = {"Sam", "Ava", "Noah", "Lily", "Omar", "Ben"};

class ParkTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    // The record lives for the whole run, as in the app: start this test from a fresh launch.
    std::string error;
    record = engine::AssetStore::instance().load<SceneStateSaver>(
        nlohmann::json(std::string(SceneStateSaver::kDefaultPath)), error);
    ASSERT_NE(record, nullptr) << error;
    record->clear();
    open("3.Park");
  }
  void TearDown() override { record->clear(); }

  // Reads the static pointer at each call and keeps no copy, so a test that reopens the park does
  // not hold on to an earlier controller. The park must be open, as there is no null check.
  MainController& controller() { return *MainController::instance; }
  // Nothing held, nothing moving (the ticket machine's button pulses for ever).
  void expectSettled() {
    EXPECT_FALSE(controller().selectedItem);
    EXPECT_FALSE(controller().stop);
    size_t ending = 0;
    for (const engine::Tween* t : world.system<engine::TweenManager>().liveTweens()) {
      // A negative time left marks a tween without an end, such as the button's pulse, and is
      // passed over. One with exactly 0 left but still listed counts as moving.
      if (t->timeLeft() >= 0) ++ending;
    }
    EXPECT_EQ(ending, 0u);
  }
  // What the sound service did with a clip, in order: "play", "oneShot" or "stop".
  std::vector<std::string> heard(const std::string& clip) {
    // Returns the sequence and not a count, so a comparison catches a wrong order, a repeated
    // start and a missing stop alike.
    std::vector<std::string> out;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if (r.clip != clip) continue;
      out.push_back(r.kind == engine::AudioRecord::Kind::Play      ? "play"
                    : r.kind == engine::AudioRecord::Kind::OneShot ? "oneShot"
                                                                   : "stop");
    }
    return out;
  }

  SceneStateSaver* record = nullptr;
};

TEST_F(ParkTest, OpensAtTheLeftEndWithEveryChildStandingInThePanel) {
  EXPECT_EQ(at("Main Camera"), (Vec3{-8, 0, -10}));
  for (int i = 0; i < 6; ++i) {
    // The order of kKids ties a child to a slot and a pose: i = 1 is Ava, in PanelSlot2, with the
    // pose picture named "1".
    std::string kid = kKids[i];
    EXPECT_EQ(parentOf(kid), "PanelSlot" + std::to_string(i + 1));
    EXPECT_EQ(layerOf(kid), "Character_Layer");
    EXPECT_EQ(spriteOf(kid + "Pose"), std::to_string(i)) << "pose pictures are named by number";
    EXPECT_EQ(at(kid).z, 0);
  }
  EXPECT_EQ(engine::Log::instance().count("Loading the VintleData..."), 1u);
}

TEST_F(ParkTest, ChildSitsOnTheBenchAndGoesBackToThePanelStanding) {
  Vec3 seat = at("BenchLeftSeat2");
  // Let go a little off the seat on purpose: the exact spot checked below can then come only from
  // snapping.
  drag(at("Sam"), seat + Vec3{0.2f, 0.1f, 0});
  EXPECT_EQ(parentOf("Sam"), "BenchLeftSeat2");
  EXPECT_TRUE(near(at("Sam"), seat));
  EXPECT_EQ(spriteOf("Sam"), "boy_sitting_body");
  EXPECT_EQ(spriteOf("SamPose"), "0");
  // The pose is called "0" both sitting and standing, so its name cannot tell the two apart; the
  // picture's path does.
  EXPECT_EQ(object("SamPose").getComponent<engine::SpriteRenderer>()->sprite()->path(),
            "art/pose_sitting_0.svg");
  EXPECT_EQ(layerOf("Sam"), "Default");
  EXPECT_EQ(orderOf("Sam"), 7);
  EXPECT_GT(orderOf("Sam"), orderOf("BenchLeft")) << "in front of the bench";
  expectSettled();

  // The way back must undo the body picture, the pose picture and the sorting layer together, or a
  // sitting child would appear in the panel.
  drag(at("Sam"), at("PanelSlot1") + Vec3{0.3f, 0.2f, 0});
  EXPECT_EQ(parentOf("Sam"), "PanelSlot1");
  EXPECT_TRUE(near(at("Sam"), at("PanelSlot1")));
  EXPECT_EQ(spriteOf("Sam"), "boy_body");
  EXPECT_EQ(object("SamPose").getComponent<engine::SpriteRenderer>()->sprite()->path(),
            "art/pose_standing_0.svg");
  EXPECT_EQ(layerOf("Sam"), "Character_Layer");
  expectSettled();
}

TEST_F(ParkTest, PanningCarriesThePanelAlongAndReachesTheRightBench) {
  dragScreen({1200, 500}, {200, 500});
  // The 1000 pixel drag moves the camera 12.5 units, from -8 to 4.5, which makes 80 pixels to a
  // unit.
  EXPECT_NEAR(at("Main Camera").x, 4.5f, 1e-3);
  EXPECT_EQ(at("Main Camera").y, 0);
  EXPECT_EQ(at("Main Camera").z, -10);
  EXPECT_NEAR(at("CharacterPanel").x, 4.5f, 1e-3) << "the panel stays on screen";
  // At that scale 4200 pixels would carry the camera 52.5 units, to 57, so it is the limit that
  // stops it at 8.
  dragScreen({1200, 500}, {-3000, 500});
  EXPECT_EQ(at("Main Camera").x, 8) << "no further than the park's right end";

  Vec3 seat = at("BenchRightSeat1");
  // Lily's place is read only now, since the panel has travelled with the camera and her position
  // from the start of the test would miss her.
  drag(at("Lily"), seat);
  EXPECT_EQ(parentOf("Lily"), "BenchRightSeat1");
  EXPECT_EQ(spriteOf("Lily"), "boy_sitting_body");
  expectSettled();
}

TEST_F(ParkTest, LeavingForHomeAndComingBackFindsEveryoneWhereTheyWere) {
  drag(at("Ava"), at("PicnicSeat2"));
  drag(at("WateringCan"), {-11, -2.5f, 0});
  // Taken after the drop, so the comparison on return is with where the can came to rest and not
  // with where the finger let go.
  Vec3 can = at("WateringCan");
  ASSERT_EQ(parentOf("Ava"), "PicnicSeat2");

  // Given in screen pixels because the button keeps its place on the screen, whatever the camera
  // shows.
  tap({75, 725});  // the home button, top left
  EXPECT_EQ(engine::Log::instance().count("Saving the VintleData..."), 1u);
  const auto& loads = world.system<engine::SceneManager>().requests();
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back().buildIndex, 0) << "home is the title";

  // The record is deliberately not cleared here: Ava's seat and the can's position have to come
  // from what the home button saved.
  open("3.Park");  // back again while the app runs
  EXPECT_EQ(parentOf("Ava"), "PicnicSeat2");
  EXPECT_EQ(object("Ava").transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(layerOf("Ava"), "Default");
  EXPECT_EQ(orderOf("Ava"), 7);
  EXPECT_EQ(engine::Log::instance().count("hERE"), 1u);
  EXPECT_TRUE(near(at("WateringCan"), can));
  for (const char* kid : {"Sam", "Noah", "Lily", "Omar", "Ben"}) {
    EXPECT_EQ(layerOf(kid), "Character_Layer") << kid << " is back in the panel";
  }
  EXPECT_EQ(parentOf("Sam"), "PanelSlot1");
  expectSettled();
}

// A child who goes home while a character still slides into its panel slot finds it in that
// slot when the park opens again, not loose on the panel where the slide was caught.
TEST_F(ParkTest, LeavingWhileACharacterSlidesIntoThePanelKeepsItInItsSlot) {
  drag(at("Sam"), at("PicnicSeat2"));
  ASSERT_EQ(parentOf("Sam"), "PicnicSeat2");
  // The finger is used directly and a single frame follows, to leave while the slide is under way;
  // the assertion on CharacterPanel proves that it was caught in the middle.
  finger.drag(screen(at("Sam")), screen(at("PanelSlot1") + Vec3{0.3f, 0.2f, 0}), 6);
  world.step(kFrame);
  ASSERT_EQ(parentOf("Sam"), "CharacterPanel") << "still sliding to its slot";

  tap({75, 725});  // the home button
  open("3.Park");
  EXPECT_EQ(parentOf("Sam"), "PanelSlot1");
  EXPECT_TRUE(near(object("Sam").transform().localPosition(), {0, 0, 0}));
  EXPECT_EQ(layerOf("Sam"), "Character_Layer");
  expectSettled();
}

TEST_F(ParkTest, PanelButtonHidesThePanelAndBringsItBack) {
  const Vec2 button{1205, 291};  // bottom right, over the lawn
  tap(button);
  EXPECT_FLOAT_EQ(at("CharacterPanel").y, MainController::kPanelHiddenY);
  // Reached through its parent and asked for its own flag, which gives an answer while the mark is
  // switched off.
  EXPECT_FALSE(object("PanelButton").transform().find("PanelShownMark")->gameObject().activeSelf());
  tap(button);
  EXPECT_FLOAT_EQ(at("CharacterPanel").y, MainController::kPanelShownY);
  EXPECT_TRUE(world.find("PanelShownMark"));
  EXPECT_EQ(at("Main Camera").x, -8) << "the taps did not pan";
}

TEST_F(ParkTest, WateringCanTipsAndPoursWhileCarriedAndStopsWhenLetGo) {
  Vec3 can = at("WateringCan");
  finger.down(screen(can));
  runFor(0.6f);
  // 325 is -35 degrees read as 0 to 360; the 0.6 seconds of holding give the can time to tip that
  // far.
  EXPECT_NEAR(object("WateringCan").transform().eulerAngles().z, 325, 1e-2);
  auto* drops = object("Drops").getComponent<engine::ParticleSystem>();
  EXPECT_TRUE(drops->isEmitting());
  EXPECT_GT(drops->particleCount(), 0);
  EXPECT_EQ(heard("water_loop"), std::vector<std::string>{"play"});
  finger.moveTo(screen(can + Vec3{1, 0.5f, 0}));
  finger.up();
  // Long enough for the can to turn upright and land, so the single impact and the stop of the
  // loop are both on record.
  runFor(1.2f);
  EXPECT_NEAR(object("WateringCan").transform().eulerAngles().z, 0, 1e-2);
  // Asks whether new drops are made, not how many exist, since those already in the air may
  // outlast the pouring.
  EXPECT_FALSE(drops->isEmitting());
  EXPECT_EQ(heard("water_loop"), (std::vector<std::string>{"play", "stop"}));
  EXPECT_EQ(heard("impact"), std::vector<std::string>{"oneShot"}) << "set down on the lawn";
  expectSettled();
}

TEST_F(ParkTest, KiteLetGoInTheSkyFallsOntoTheLawnAndHops) {
  drag(at("Kite"), {-4, 3.5f, 0});
  // The fall is straight down: x stays at the -4 where the kite was let go, and y becomes the
  // lawn's own. Ending settled means that the hop is over too.
  EXPECT_TRUE(near(at("Kite"), {-4, at("Lawn").y, 0}));
  EXPECT_EQ(parentOf("Kite"), "");
  expectSettled();
}

}  // namespace
}  // namespace game::scenario_test
