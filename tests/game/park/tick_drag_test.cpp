/*
 * Follows a ticket that moves itself under the finger, at first without drag data for the
 * controller. Where it is let go decides what comes next: near the bin it hops in and is
 * destroyed, near the gate holder it slips in and opens the gate, above the floor it bounces down,
 * and on the floor or below it can be taken again at once. build() must run before
 * pressForTicket(), because it sets the ticket that the machine copies. The last tests add drag
 * data and check what the controller holds as carried.
 */
#include "game/park/tick_drag.h"

#include <gtest/gtest.h>

#include "game/park/self_drag.h"
#include "tests/game/park/gate_fixture.h"

namespace game::park_test {
namespace {

// The gate with tickets that drag themselves, and a bin named "dustbin" whose "front" lies
// below it.
class SelfDragTicketTest : public GateTest {
 protected:
  static constexpr Vec3 kBin{-4, -1, 0};
  static constexpr Vec3 kFront{-4, -1.4f, 0};

  // `dragData` decides whether the shelved ticket, and so its copies, can be known to the
  // controller as something carried.
  void build(bool dragData = false) {
    buildGate();
    engine::World::BuildScope build(world);
    engine::GameObject* bin = world.createObject("dustbin");
    bin->transform().setPosition(kBin);
    world.createObject("front", &bin->transform())->transform().setPosition(kFront);
    engine::GameObject* t = shelved("Ticket", "Ticket", {0.8f, 0.4f}, dragData);
    // The finger finds the ticket through this collider. It is off while the ticket hops or drops,
    // which is what keeps it from being taken then.
    t->addComponent<engine::BoxCollider2D>()->setSize({0.8f, 0.4f});
    t->addComponent<tickDrag>();
    gate->ticketPrefeb = t;
    settle();
  }
  // Takes the ticket with the finger, carries it a little, and lets it go exactly at `where`.
  void letGoAt(engine::GameObject* ticket, Vec3 where) {
    Vec2 from{at(ticket).x, at(ticket).y};
    down(from);
    moveTo(from + Vec2{0.3f, 0.3f});
    // Written straight to the transform after the last move, so the grab offset cannot shift the
    // spot and an offset of exactly 0.2 stays exact.
    ticket->transform().setPosition(where);
    up();
  }
};

TEST_F(SelfDragTicketTest, FollowsTheFingerAtDepthZeroFromWhereItWasTaken) {
  build();
  engine::GameObject* ticket = pressForTicket();
  const Vec3 start = at(ticket);
  down({start.x + 0.2f, start.y + 0.1f});  // off its centre
  EXPECT_EQ(played().back(), "click");
  // It was taken 0.2 right of and 0.1 above its centre, so a finger at {1, 2} puts the centre at
  // {0.8, 1.9}.
  moveTo({1, 2});
  EXPECT_TRUE(near(at(ticket), {0.8f, 1.9f, 0})) << "the grab offset is kept";
  moveTo({-1, 3});
  EXPECT_TRUE(near(at(ticket), {-1.2f, 2.9f, 0}));
  EXPECT_FALSE(controller->selectedItem) << "without drag data the controller knows nothing";
}

TEST_F(SelfDragTicketTest, LetGoNearTheBinItHopsToItsFrontAndIsGone) {
  build();
  engine::GameObject* ticket = pressForTicket();
  // The Ref turns false once the ticket is destroyed; the raw pointer could not show that.
  engine::Ref<engine::GameObject> kept = ticket;
  letGoAt(ticket, kBin + Vec3{0.1f, -0.15f, 0});
  // Forgets the click of the press, so that the sounds compared below come from the hop alone.
  clearPlayed();
  EXPECT_TRUE(gate->ticketList.empty()) << "out of the list before the hop";
  EXPECT_EQ(orderOf(ticket), tickDrag::kInBinOrder);
  EXPECT_FALSE(colliderOn(ticket));
  // Looks twice: 0.1 s before the end of the hop the ticket is still above the front, and 0.05 s
  // after the end it is gone.
  runFor(tickDrag::kHopSeconds - 0.1f);
  ASSERT_TRUE(kept);
  EXPECT_GT(at(ticket).y, kFront.y) << "still in the air";
  runFor(0.15f);
  EXPECT_FALSE(kept);
  EXPECT_EQ(played(), (std::vector<std::string>{"hit"}));
  EXPECT_EQ(lightShows(), "red");
}

TEST_F(SelfDragTicketTest, LetGoNearTheGateHolderItSlipsInAndOpensTheGate) {
  build();
  engine::GameObject* ticket = pressForTicket();
  engine::Ref<engine::GameObject> kept = ticket;
  letGoAt(ticket, kSlot + Vec3{-0.15f, 0.1f, 0});
  clearPlayed();
  // It was let go 0.15 left of and 0.1 above the slot's centre and is moved to the centre at once;
  // 0.0016 is the rise already made when up() returns.
  EXPECT_TRUE(near(at(ticket), kSlot + Vec3{0, 0.0016f, 0})) << "put into the slot, rising";
  EXPECT_EQ(orderOf(ticket), park::kInSlotOrder);
  EXPECT_TRUE(gate->ticketList.empty());
  // One frame more than the slip takes, since the gate opens when the ticket is in and not when it
  // is let go.
  runFor(park::kSlipInSeconds + kFrame);
  EXPECT_FALSE(kept);
  EXPECT_EQ(lightShows(), "green");
  EXPECT_EQ(played(), (std::vector<std::string>{"hit"}));
}

struct NearCase {
  const char* what;
  Vec3 offset;  // from the slot's centre
  bool near;
};

// The bound itself is outside: 0.19 on one axis or on both is taken, 0.2 on a single axis is not,
// even with the other axis dead on.
TEST_F(SelfDragTicketTest, NearMeansStrictlyWithinAFifthOfAUnitOnBothAxes) {
  const NearCase cases[] = {
      {"just inside on x", {0.19f, 0, 0}, true},  {"just inside on both", {-0.19f, 0.19f, 0}, true},
      {"exactly 0.2 right", {0.2f, 0, 0}, false}, {"exactly 0.2 left", {-0.2f, 0, 0}, false},
      {"exactly 0.2 up", {0, 0.2f, 0}, false},    {"exactly 0.2 down", {0, -0.2f, 0}, false},
  };
  build();
  for (const NearCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* ticket = pressForTicket();
    engine::Ref<engine::GameObject> kept = ticket;
    // The near cases open the gate too, so each case compares with the count before it and not
    // with zero.
    const size_t openings = timesOf("gateOpening").size();
    letGoAt(ticket, kSlot + c.offset);
    runFor(park::kFloorDropSeconds + 0.1f);
    EXPECT_EQ(timesOf("gateOpening").size(), openings + (c.near ? 1 : 0));
    if (c.near) {
      EXPECT_FALSE(kept);
    } else {
      ASSERT_TRUE(kept);
      // A miss keeps its x, offset included, and falls straight down from there.
      EXPECT_EQ(at(ticket), (Vec3{kSlot.x + c.offset.x, park::kFloorY, 0})) << "on the floor";
      EXPECT_TRUE(colliderOn(ticket));
      world.destroy(ticket);
    }
    // Waits for the closing and the arm's swing back, so that the next case begins with a closed
    // gate.
    runFor(TicketScene::kCloseAfterSeconds + 1.1f);
  }
}

TEST_F(SelfDragTicketTest, LetGoAboveTheFloorItBouncesDownUntouchableThenMayBeTakenAgain) {
  build();
  engine::GameObject* ticket = pressForTicket();
  letGoAt(ticket, {5, 0, 0});
  clearPlayed();
  EXPECT_FALSE(colliderOn(ticket));
  runFor(0.3f);
  // Aims at where the ticket is now, in the middle of its drop. Silence shows both that the press
  // took nothing and that the landing's "hit" has not come yet.
  down({at(ticket).x, at(ticket).y});
  up();
  EXPECT_TRUE(played().empty()) << "not taken while it drops";
  runFor(park::kFloorDropSeconds);
  EXPECT_EQ(at(ticket), (Vec3{5, park::kFloorY, 0}));
  EXPECT_TRUE(colliderOn(ticket));
  EXPECT_EQ(played(), (std::vector<std::string>{"hit"}));
  down({5, park::kFloorY});
  EXPECT_EQ(played().back(), "click") << "taken again";
  up();
}

// At the floor's height and one unit below it there is nothing left to fall, so the collider must
// be on in the very frame of the lift. A ticket below the floor is not lifted up to it.
TEST_F(SelfDragTicketTest, LetGoOnTheFloorOrBelowItIsDraggableAgainAtOnce) {
  const float heights[] = {park::kFloorY, park::kFloorY - 1};
  build();
  for (float y : heights) {
    SCOPED_TRACE(y);
    engine::GameObject* ticket = pressForTicket();
    letGoAt(ticket, {5, y, 0});
    EXPECT_TRUE(colliderOn(ticket)) << "at once";
    clearPlayed();
    down({5, y});
    EXPECT_EQ(played(), (std::vector<std::string>{"click"}));
    moveTo({6, y});
    EXPECT_TRUE(near(at(ticket), {6, y, 0}));
    up();
    runFor(0.1f);
    EXPECT_EQ(at(ticket).y, y) << "nothing moved it after";
    world.destroy(ticket);
    world.step(kFrame);
  }
}

TEST_F(SelfDragTicketTest, WithDragDataTheControllerCountsItAsCarriedUntilItIsLetGo) {
  build(/*dragData=*/true);
  engine::GameObject* ticket = pressForTicket();
  const float cameraX = at(cameraObject).x;
  down({at(ticket).x, at(ticket).y});
  EXPECT_EQ(controller->selectedItem.get(), ticket);
  moveTo({2, 3});
  EXPECT_EQ(at(cameraObject).x, cameraX) << "no pan";
  up();
  // Both must be cleared by the lift; if one stayed set, the controller would go on as if it still
  // carried the ticket.
  EXPECT_FALSE(controller->selectedItem);
  EXPECT_FALSE(controller->stop);
}

// A second finger takes a ticket while the controller carries a toy: the toy stays the one
// carried and gets its drop when the finger lifts, instead of hanging where it was.
TEST_F(SelfDragTicketTest, TakenWhileTheControllerCarriesSomethingElseLeavesThatOneItsDrop) {
  build(/*dragData=*/true);
  engine::GameObject* ticket = pressForTicket();
  engine::GameObject* toy = prop("Toy", {2, 3, 0}, 1, 20, {ground});
  // Set by hand in place of a first finger, so the controller already carries the toy when the
  // ticket is pressed.
  controller->selectedItem = toy;
  controller->stop = true;
  down({at(ticket).x, at(ticket).y});
  // The ticket must not put itself in the toy's place, or the lift would no longer give the toy
  // its drop.
  EXPECT_EQ(controller->selectedItem.get(), toy);
  up();
  runFor(kSettleSeconds);
  EXPECT_FALSE(controller->selectedItem);
  EXPECT_FALSE(controller->stop);
  EXPECT_TRUE(near(at(toy), {2, kGroundY, 0})) << "it fell to the ground";
}

}  // namespace
}  // namespace game::park_test
