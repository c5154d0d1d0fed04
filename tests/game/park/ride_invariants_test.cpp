// The rides' rules for the monkey, held against real ride scenes: what a ride under way may do
// with its riders, and what a ride at rest must give back.
#include "game/park/ride_invariants.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/box_collider2d.h"
#include "game/invariants.h"
#include "tests/game/scenario/ride_scene_fixture.h"

namespace game::scenario_test {
namespace {

constexpr const char* kAtRest = "a ride at rest hands its riders back";
constexpr const char* kCharacters = "every character is on the bar or in the room";

class RideInvariantsTest : public RideSceneTest {
 protected:
  // The rules broken now, each once, with what was seen.
  std::vector<std::string> broken() {
    std::vector<std::string> out;
    for (const auto& f : checkInvariants({world, true})) {
      out.push_back(f.rule + " / " + f.object + ": " + f.detail);
    }
    return out;
  }
  bool breaks(const std::string& rule) {
    const auto all = checkInvariants({world, true});
    return std::any_of(all.begin(), all.end(), [&](const auto& f) { return f.rule == rule; });
  }
  void SetUp() override { registerAllInvariants(); }
};

TEST_F(RideInvariantsTest, ABoatUnderWayMayKeepItsRidersAndOneAtRestMayNot) {
  load("6.Boat", 6);
  run(1);
  EXPECT_TRUE(broken().empty()) << ::testing::PrintToString(broken());
  tapWorld({6.3f, -3.7f});
  run(2);
  EXPECT_FALSE(character("Tom").isAllowToDrag);
  EXPECT_TRUE(broken().empty()) << ::testing::PrintToString(broken());
  tapWorld({6.3f, -3.7f});
  run(12);
  EXPECT_TRUE(broken().empty()) << ::testing::PrintToString(broken());

  // A rider left held fast on the boat at rest is a fault the monkey must see.
  character("Tom").isAllowToDrag = false;
  EXPECT_TRUE(breaks(kAtRest));
  character("Tom").isAllowToDrag = true;
  component<engine::Button>("backbtn").interactable = false;
  EXPECT_TRUE(breaks(kAtRest)) << "the way back shut";
}

TEST_F(RideInvariantsTest, RidersUpTheTowerAreOutOfTheRoomOnlyWhileItRuns) {
  load("7.RollerVerticle", 7);
  openBar();
  seat("Mia", "Seats/SeatRing/Seat1");
  tapWorld({5.8f, -3.4f});
  run(6);
  ASSERT_GT(character("Mia").transform().position().y, 7);
  EXPECT_TRUE(broken().empty()) << ::testing::PrintToString(broken());

  // Stopped up there (the animation cut short), she would be out of reach.
  component<engine::Animator>("Seats").setEnabled(false);
  component<engine::BoxCollider2D>("start").setEnabled(true);
  EXPECT_TRUE(breaks(kAtRest));
  EXPECT_TRUE(breaks(kCharacters));
}

TEST_F(RideInvariantsTest, AStoppedWheelMustBeBackToItsFullSize) {
  load("9.FerrisWheel", 10);
  run(1);
  tapWorld({6.0f, -3.2f});
  run(3);
  EXPECT_TRUE(broken().empty()) << ::testing::PrintToString(broken());
  tapWorld({6.0f, -0.8f});
  EXPECT_TRUE(broken().empty()) << ::testing::PrintToString(broken());
  object("MainSwing").transform().setLocalScale({0.5f, 0.5f, 1});
  EXPECT_TRUE(breaks(kAtRest));
}

}  // namespace
}  // namespace game::scenario_test
