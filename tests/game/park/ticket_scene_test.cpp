/*
 * Works the ticket machine and the gate by taps on the button and the arm. A press issues a ticket
 * at the outlet and sends one that still waits in ticketList down to the floor. An opening turns
 * the light green, swings the arm up, makes the arrow tappable and schedules a closing three
 * seconds later; a second opening adds its own closing and leaves the first in place. The arm
 * takes no tap until it is back at rest. The tests compare the times from timesOf() with the
 * world's clock.
 */
#include "game/park/ticket_scene.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/park/gate_fixture.h"

namespace game::park_test {
namespace {

TEST_F(GateTest, PressIssuesATicketAtTheOutletThatLandsOnTheGroundWhenCarriedAway) {
  buildGate();
  settle();
  engine::GameObject* ticket = pressForTicket();
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(count("Ticket"), 1u);
  EXPECT_TRUE(near(at(ticket), kOutlet + Vec3{0, -TicketScene::kSlideOut, 0}))
      << "it slides down out of the outlet";
  EXPECT_TRUE(listed(ticket)) << "the controller may carry it";
  const auto& areas = ticket->getComponent<DraggableObjectData>()->arrayOfAreasWithCanCollide;
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].get(), ground) << "it may land on the ground";
  EXPECT_EQ(played(), (std::vector<std::string>{"click"}));

  drag({kOutlet.x, kOutlet.y - 0.05f}, {5, 2});
  EXPECT_TRUE(near(at(ticket), {5, kGroundY, 0})) << "let go in the air it falls to the ground";
  EXPECT_FALSE(controller->selectedItem);
  EXPECT_EQ(gate->ticketList.size(), 1u) << "carried away, it still counts as waiting";
}

TEST_F(GateTest, PressWhileATicketWaitsDropsItToTheFloorWithABounceAndIssuesANewOne) {
  buildGate();
  settle();
  engine::GameObject* first = pressForTicket();
  ASSERT_NE(first, nullptr);
  tapAt({kButton.x, kButton.y});
  // The list holds one ticket straight after the press: the waiting one leaves it as its drop
  // begins, not when it lands.
  ASSERT_EQ(gate->ticketList.size(), 1u);
  engine::GameObject* second = gate->ticketList.front().get();
  EXPECT_NE(second, first) << "the new ticket is the one waiting";
  // Out-bounce: it reaches the floor early, bounces up, and settles on it.
  bool touched = false;
  // Starts far down, so that the first height read after the touch replaces it.
  float highestAfterTouch = -100;
  for (float t = 0; t < TicketScene::kDropSeconds + 0.1f; t += kFrame) {
    world.step(kFrame);
    float y = at(first).y;
    // A frame may step over the exact contact, so within 0.15 of the floor counts as touching. The
    // bounce must then pass 0.4, well above that margin, so the way down cannot be mistaken for
    // it.
    if (!touched && y < TicketScene::kFloorY + 0.15f) touched = true;
    if (touched) highestAfterTouch = std::max(highestAfterTouch, y);
  }
  EXPECT_TRUE(touched);
  EXPECT_GT(highestAfterTouch, TicketScene::kFloorY + 0.4f) << "it bounced";
  EXPECT_FLOAT_EQ(at(first).y, TicketScene::kFloorY);
  EXPECT_EQ(at(first).x, kOutlet.x);
  EXPECT_TRUE(listed(first)) << "it stays in the scene and stays draggable";
  EXPECT_TRUE(near(at(second), kOutlet + Vec3{0, -TicketScene::kSlideOut, 0}));
  EXPECT_EQ(count("Ticket"), 2u);

  drag({kOutlet.x, TicketScene::kFloorY}, {5, -3});
  EXPECT_TRUE(near(at(first), {5, -3, 0})) << "picked from the floor and put down on it";
}

TEST_F(GateTest, ButtonPulsesToGreyAndBackForEver) {
  buildGate();
  settle();
  // Half of kPulseSeconds in, the red must lie between 0.55 and 0.7. Ten pulse times later one
  // tween must still run on the button, neither ended nor doubled.
  runFor(TicketScene::kPulseSeconds / 2);
  float halfway = colorOf(button).r;
  EXPECT_GT(halfway, 0.55f);
  EXPECT_LT(halfway, 0.7f);
  runFor(TicketScene::kPulseSeconds * 10);
  EXPECT_EQ(tweensOn(*button->getComponent<engine::SpriteRenderer>()), 1u) << "endless";
  EXPECT_EQ(colorOf(button).a, 1);
}

TEST_F(GateTest, TapOnTheArmOpensTheGateAndItClosesThreeSecondsLater) {
  buildGate();
  settle();
  down({kArm.x + 0.5f, kArm.y});
  // The press opens the gate, not the lift, so the three seconds are counted from here.
  const double opened = now();
  EXPECT_FALSE(colliderOn(arm)) << "the arm takes no tap until it is back at rest";
  EXPECT_EQ(lightShows(), "green");
  up();
  EXPECT_EQ(played(), (std::vector<std::string>{"click"}));
  // Just over a second lets the swing finish. The angle is read between 0 and 360, so 60 degrees
  // of swing from 0 appear as 360 - 60 = 300.
  runFor(1.05f);
  EXPECT_NEAR(armAngle(), 300, 0.01) << "swung open by 60 degrees";
  EXPECT_EQ(arrow->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(colliderOn(arrow)) << "the way on may be tapped";

  tapAt({kArm.x + 0.5f, kArm.y});  // where the arm was: nothing
  EXPECT_EQ(timesOf("gateOpening").size(), 1u);

  while (now() < opened + TicketScene::kCloseAfterSeconds - 0.05) world.step(kFrame);
  EXPECT_EQ(lightShows(), "green") << "still open just before three seconds";
  EXPECT_TRUE(colliderOn(arrow));
  // Goes from 0.05 s before the closing is due to about 0.05 s after it.
  runFor(0.1f);
  EXPECT_EQ(lightShows(), "red");
  EXPECT_FALSE(colliderOn(arrow));
  ASSERT_EQ(timesOf("closingGate").size(), 1u);
  // The closing is run by a frame, so it may come up to one frame away from the exact time.
  EXPECT_NEAR(timesOf("closingGate")[0], opened + TicketScene::kCloseAfterSeconds, kFrame);
  EXPECT_FALSE(colliderOn(arm)) << "not before the arm is back";
  runFor(1.05f);
  EXPECT_NEAR(armAngle(), 0, 0.01);
  EXPECT_EQ(arrow->transform().localScale(), (Vec3{0, 0, 1}));
  EXPECT_TRUE(colliderOn(arm));
  EXPECT_EQ(world.system<engine::TweenManager>().activeCount(), 1u) << "only the pulse";

  tapAt({kArm.x + 0.5f, kArm.y});
  EXPECT_EQ(timesOf("gateOpening").size(), 2u) << "closed again, the arm opens it";
}

TEST_F(GateTest, OneTapInsideBothTheButtonAndTheArmIssuesATicketAndOpensTheGate) {
  // Puts the arm on the button, so that one tap meets both. Two clicks are expected, one from
  // each.
  buildGate(kButton);
  settle();
  tapAt({kButton.x, kButton.y});
  EXPECT_EQ(gate->ticketList.size(), 1u);
  EXPECT_EQ(lightShows(), "green");
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "click"}));
}

TEST_F(GateTest, SecondTicketWhileOpenSchedulesASecondClosingAndTheFirstStillComesOnTime) {
  buildGate();
  settle();
  engine::GameObject* ticket = pressForTicket();
  tapAt({kArm.x + 0.5f, kArm.y});
  const double opened = timesOf("gateOpening").at(0);
  // By now the arm is fully open and the first closing is still to come, so the ticket opens a
  // gate that already stands open.
  runFor(1.2f);
  drag({at(ticket).x, at(ticket).y}, {kSlot.x, kSlot.y}, 0.3f);
  ASSERT_EQ(timesOf("gateOpening").size(), 2u) << "the ticket opened it again";
  const double reopened = timesOf("gateOpening")[1];
  EXPECT_NEAR(armAngle(), 300, 0.01) << "the arm stays open";
  EXPECT_EQ(lightShows(), "green");

  // Runs on from the present time to 0.1 s past the second closing, by when both have come.
  runFor(float(reopened + TicketScene::kCloseAfterSeconds + 0.1 - now()));
  const std::vector<double> closings = timesOf("closingGate");
  ASSERT_EQ(closings.size(), 2u);
  // Each closing keeps to its own opening: openings at 1 s and 2.5 s would give closings at 4 s
  // and 5.5 s. The later one neither cancels nor delays the earlier.
  EXPECT_NEAR(closings[0], opened + TicketScene::kCloseAfterSeconds, kFrame);
  EXPECT_NEAR(closings[1], reopened + TicketScene::kCloseAfterSeconds, kFrame);
  runFor(1.1f);
  EXPECT_EQ(lightShows(), "red");
  EXPECT_NEAR(armAngle(), 0, 0.01);
}

TEST_F(GateTest, MachineWithoutATicketToCopySaysSoAndStillOpensTheGateOnItsArm) {
  // The arm lies on the button again, so the same tap shows that a machine with nothing to copy
  // does not keep the gate from opening.
  buildGate(kButton);
  gate->ticketPrefeb = nullptr;
  settle();
  tapAt({kButton.x, kButton.y});
  EXPECT_TRUE(gate->ticketList.empty());
  EXPECT_EQ(engine::Log::instance().count(
                "the ticket machine of \"ticketScene\" has no ticket or no outlet; no ticket "
                "comes out"),
            1u);
  EXPECT_EQ(lightShows(), "green");
}

}  // namespace
}  // namespace game::park_test
