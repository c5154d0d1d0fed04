/*
 * Checks what a bin does with things let go over it: litter, tickets and food leave the lists, hop
 * to the bin's front and are destroyed, while an untagged object stays with the controller. The
 * tests carry an object over the bin, then step time through the hop. An engine::Ref to the object
 * turns false once it is destroyed, which is how its end is seen.
 */
#include "game/park/dustbin.h"

#include <gtest/gtest.h>

#include "tests/game/park/litter_fixture.h"

namespace game::park_test {
namespace {

TEST_F(LitterTest, LitterLetGoOverTheBinLeavesEveryListHopsInAndIsGone) {
  settle();
  engine::Ref<engine::GameObject> kept = paper;
  carry(paper, {kBin.x + 0.4f, kBin.y + 0.5f});
  EXPECT_TRUE(dustbin::touchedToTicketHolder);
  EXPECT_FALSE(listed(paper)) << "before it hops";
  // The paper starts with its own sprite at order 20 and its crease at 21; both must change, or
  // the crease would show in front of the bin.
  EXPECT_EQ(orders(*paper), (std::vector<int>{dustbin::kInBinOrder, dustbin::kInBinOrder}))
      << "its own sprite and its children's, behind the bin's front";
  EXPECT_EQ(rayCasts(), 0u);
  runFor(0.3f);
  down({at(paper).x, at(paper).y});
  EXPECT_FALSE(controller->selectedItem) << "it cannot be picked during the hop";
  up();
  // With the 0.3 s already run this comes to about 0.1 s short of the hop's end; the 0.15 s below
  // then carries it just past.
  runFor(dustbin::kHopSeconds - 0.4f);
  ASSERT_TRUE(kept);
  runFor(0.15f);
  EXPECT_FALSE(kept) << "gone for the rest of the visit";
  EXPECT_FALSE(dustbin::touchedToTicketHolder);
}

TEST_F(LitterTest, HopEndsAtTheBinsFront) {
  settle();
  engine::Ref<engine::GameObject> kept = paper;
  carry(paper, {kBin.x, kBin.y});
  Vec3 last = at(paper);
  // Starts above any height in the scene, so the first frame replaces it.
  float lowest = 100;
  while (kept) {
    last = at(kept.get());
    lowest = std::min(lowest, last.y);
    world.step(kFrame);
  }
  EXPECT_NEAR(last.x, kFront.x, 0.01f);
  EXPECT_NEAR(last.y, kFront.y, 0.01f) << "its last place: the bin's front";
  EXPECT_GE(lowest, kFront.y - 0.01f) << "it hops up and in, never below";
}

TEST_F(LitterTest, TicketThrownAwayLeavesTheGatesListAndTheControllersBeforeItHops) {
  settle();
  engine::GameObject* ticket = pressForTicket();
  engine::Ref<engine::GameObject> kept = ticket;
  carry(ticket, {kBin.x, kBin.y});
  EXPECT_TRUE(gate->ticketList.empty());
  EXPECT_FALSE(listed(ticket));
  runFor(dustbin::kHopSeconds + kFrame);
  EXPECT_FALSE(kept);
  EXPECT_EQ(lightShows(), "red") << "a ticket in the bin opens nothing";
}

TEST_F(LitterTest, FoodThrownAwayIsGoneToo) {
  settle();
  engine::Ref<engine::GameObject> kept = apple;
  carry(apple, {kBin.x, kBin.y});
  runFor(dustbin::kHopSeconds + kFrame);
  EXPECT_FALSE(kept);
}

TEST_F(LitterTest, ObjectThatIsNotLitterIsLeftToTheController) {
  settle();
  // Only the tag differs from the litter tests. The release height is -1 + 0.5 = -0.5, under the
  // ground area's top at 0, so no fall follows.
  paper->setTag("Untagged");
  carry(paper, {kBin.x, kBin.y + 0.5f});
  EXPECT_FALSE(dustbin::touchedToTicketHolder);
  runFor(1.2f);
  EXPECT_TRUE(near(at(paper), {kBin.x, kBin.y + 0.5f, 0}))
      << "an ordinary drop: inside the ground's band it stays where it was let go";
  EXPECT_TRUE(listed(paper));
}

}  // namespace
}  // namespace game::park_test
