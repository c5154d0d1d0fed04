#include "game/park/capture_watch.h"

#include <gtest/gtest.h>

#include "tests/game/park/litter_fixture.h"

namespace game::park_test {
namespace {

TEST_F(LitterTest, FoodThrownInTheBinWhileBeingEatenLeavesNoFlagUp) {
  settle();
  carry(apple, {kMouth.x, kMouth.y});
  ASSERT_TRUE(EatObject::touchedToAMouth);
  runFor(0.2f);
  // On its way into the mouth it is taken again and let go over a bin: while it is being eaten
  // it goes where its eating takes it, so the bin stands there.
  bin->transform().setPosition(at(apple));
  carry(apple, {at(apple).x, at(apple).y});
  ASSERT_TRUE(dustbin::touchedToTicketHolder);
  runFor(dustbin::kHopSeconds + 2 * kFrame);
  EXPECT_FALSE(dustbin::touchedToTicketHolder);
  EXPECT_FALSE(EatObject::touchedToAMouth) << "its eating can never end now";
  EXPECT_EQ(world.system<park::CaptureWatch>().inFlight(), 0u);

  drag({at(paper).x, at(paper).y}, {6.5f, 2});
  EXPECT_TRUE(near(at(paper), {6.5f, kGroundY, 0})) << "later drops fall as ever";
}

TEST_F(LitterTest, AnythingElseLetGoInTheAirWhileFoodIsBeingEatenStillFalls) {
  settle();
  carry(apple, {kMouth.x, kMouth.y});
  ASSERT_TRUE(EatObject::touchedToAMouth);
  carry(paper, {6.5f, 2});  // let go in the sky a moment later
  EXPECT_TRUE(EatObject::touchedToAMouth) << "the apple is still being eaten";
  runFor(1.2f);
  EXPECT_TRUE(near(at(paper), {6.5f, kGroundY, 0})) << "it fell to the ground";
}

TEST_F(LitterTest, FoodFedToASecondMouthKeepsTheFlagUpUntilThatOneIsDone) {
  EatObject* other = receiver<EatObject>("OtherMouth", {2, 3, 0}, {0.6f, 0.4f});
  (void)other;
  settle();
  carry(apple, {kMouth.x, kMouth.y});
  runFor(0.2f);
  carry(apple, {2, 3});
  runFor(0.5f);
  EXPECT_TRUE(EatObject::touchedToAMouth) << "the second mouth is still eating it";
  runFor(EatObject::kEatSeconds);
  EXPECT_FALSE(EatObject::touchedToAMouth);
}

TEST_F(LitterTest, SceneLeftWhileSomethingIsBeingTakenLeavesNoFlagUp) {
  settle();
  carry(apple, {kMouth.x, kMouth.y});
  engine::GameObject* ticket = pressForTicket();
  releaseCarrying(ticket, kSlot);
  ASSERT_TRUE(EatObject::touchedToAMouth);
  ASSERT_TRUE(TicketHolder::touchedToTicketHolder);
  world.destroySceneObjects();
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_FALSE(anyFlag());
}

}  // namespace
}  // namespace game::park_test
