/*
 * Lets tickets go at the gate's slot and checks which of them the holder takes. A ticket that is
 * taken leaves the gate's and the controller's lists in the frame of the lift, rises into the
 * slot, is destroyed and then opens the gate. The static flag touchedToTicketHolder is up from the
 * capture until the slip ends. A ticket that is not taken is left to the controller's ordinary
 * drop.
 */
#include "game/park/ticket_holder.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/park/gate_fixture.h"

namespace game::park_test {
namespace {

// The controller's falling ray logs the name of every collider it meets.
size_t rayCasts() {
  // A count of zero therefore tells a test that no fall was begun.
  return engine::Log::instance().count("We raycasted and get an area with points or nor..");
}

TEST_F(GateTest, TicketLetGoOverTheSlotLeavesEveryListSlipsInOpensTheGateAndIsGone) {
  buildGate();
  settle();
  engine::GameObject* ticket = pressForTicket();
  engine::Ref<engine::GameObject> kept = ticket;
  down({at(ticket).x, at(ticket).y});
  // Each step goes a quarter of the way further, and i = 4 gives the slot itself, so the finger
  // lifts exactly there.
  for (int i = 1; i <= 4; ++i)
    moveTo(Vec2{-6, 0} + (Vec2{kSlot.x, kSlot.y} - Vec2{-6, 0}) * (i / 4.0f));
  up();
  // The lifting frame: taken before the controller could let it fall.
  EXPECT_TRUE(TicketHolder::touchedToTicketHolder);
  EXPECT_TRUE(gate->ticketList.empty());
  EXPECT_FALSE(listed(ticket));
  EXPECT_EQ(at(ticket).x, kSlot.x);
  EXPECT_NEAR(at(ticket).y, kSlot.y, 0.01f) << "at the slot, rising into it";
  EXPECT_EQ(at(ticket).z, 0);
  EXPECT_EQ(orderOf(ticket), TicketHolder::kInSlotOrder);
  EXPECT_EQ(rayCasts(), 0u) << "no fall";
  EXPECT_FALSE(controller->selectedItem);
  EXPECT_EQ(lightShows(), "red") << "the gate opens once the ticket is in";

  tapAt({kSlot.x, kSlot.y});
  EXPECT_FALSE(controller->selectedItem) << "gone from the lists, it cannot be picked again";
  runFor(TicketHolder::kSlipInSeconds);
  EXPECT_FALSE(kept) << "destroyed";
  EXPECT_FALSE(TicketHolder::touchedToTicketHolder);
  EXPECT_EQ(lightShows(), "green");
  EXPECT_EQ(timesOf("gateOpening").size(), 1u);
  // Long enough for the closing and the arm's swing back; by then no flag may be left up.
  runFor(TicketScene::kCloseAfterSeconds + 1.1f);
  EXPECT_EQ(lightShows(), "red");
  EXPECT_FALSE(anyFlag());
}

struct CaptureCase {
  const char* what;
  Vec3 at;  // where the 0.8 x 0.4 ticket is let go; the slot spans x 2.5..3.5, y 0.5..1.5
  const char* tag;
  bool taken;
};

TEST_F(GateTest, SlotTakesOnlyATicketWhoseBoundsMeetItsOwn) {
  // The ticket reaches 0.4 to each side and 0.2 up and down. At x 3.9 its left edge is 3.5, just
  // on the slot's right edge, and touching counts; at 3.95 that edge is 3.55 and misses. At y 1.7
  // its lower edge is 1.5, which touches again.
  const CaptureCase cases[] = {
      {"over the slot", {3, 1, 0}, "Ticket", true},
      {"edges touching on x", {3.9f, 1, 0}, "Ticket", true},
      {"edges touching on y", {3, 1.7f, 0}, "Ticket", true},
      {"just apart", {3.95f, 1, 0}, "Ticket", false},
      {"over the slot but not a ticket", {3, 1, 0}, "Untagged", false},
  };
  buildGate();
  settle();
  const engine::Bounds slotBounds = slot->getComponent<engine::PolygonCollider2D>()->bounds();
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* ticket = pressForTicket();
    engine::Ref<engine::GameObject> kept = ticket;
    ticket->setTag(c.tag);
    ticket->transform().setPosition(c.at);
    const engine::Bounds b = ticket->getComponent<engine::SpriteRenderer>()->bounds();
    // Checks the table before the holder is asked. The untagged ticket must meet the slot as well,
    // so that its refusal can come from nothing but the tag.
    ASSERT_EQ(b.intersects(slotBounds), c.taken || std::string(c.tag) != "Ticket");
    releaseCarrying(ticket, c.at);
    // Read right after the release, because the flag is down again once the slip has ended.
    EXPECT_EQ(TicketHolder::touchedToTicketHolder, c.taken);
    runFor(1.2f);
    if (c.taken) {
      EXPECT_FALSE(kept);
    } else {
      ASSERT_TRUE(kept);
      EXPECT_TRUE(near(at(ticket), {c.at.x, kGroundY, 0})) << "an ordinary drop: it falls";
      EXPECT_TRUE(listed(ticket));
      world.destroy(ticket);
    }
    EXPECT_FALSE(TicketHolder::touchedToTicketHolder);
    runFor(TicketScene::kCloseAfterSeconds + 1.1f);
  }
  // Three of the five cases are taken, and each of those opens the gate once.
  EXPECT_EQ(timesOf("gateOpening").size(), 3u);
}

TEST_F(GateTest, TicketCaughtWhileFallingIsTakenWhereItIsAndNotPulledAway) {
  buildGate();
  settle();
  engine::GameObject* ticket = pressForTicket();
  // Just 0.1 s passes after the lift, so the fall's tween still runs; the assertion below makes
  // sure of it.
  drag({at(ticket).x, at(ticket).y}, {5, 3}, 0.1f);  // let go in the air: it is falling
  ASSERT_GT(tweensOn(ticket->transform()), 0u);
  releaseCarrying(ticket, kSlot);
  ASSERT_TRUE(TicketHolder::touchedToTicketHolder);
  // Six frames of 1/60 s make 0.1 s. A fall still at work would draw the ticket below the slot's
  // height within them.
  for (int i = 0; i < 6; ++i) {
    world.step(1.0f / 60);
    EXPECT_EQ(at(ticket).x, kSlot.x) << "its fall is paused; it only rises into the slot";
    EXPECT_GE(at(ticket).y, kSlot.y);
  }
}

TEST_F(GateTest, SlotWithoutItsOutlineSaysSoOnceAndTakesNothing) {
  buildGate();
  // Removed before settle(), so the outline is already gone when the scene starts. The message is
  // counted before a ticket is let go, which shows that it comes from the start and not from a
  // release.
  world.destroy(slot->getComponent<engine::PolygonCollider2D>());
  settle();
  EXPECT_EQ(engine::Log::instance().count(
                "the ticket slot \"GateHolder\" has no polygon collider; it takes no ticket"),
            1u);
  engine::GameObject* ticket = pressForTicket();
  releaseCarrying(ticket, kSlot);
  EXPECT_FALSE(TicketHolder::touchedToTicketHolder);
}

}  // namespace
}  // namespace game::park_test
