/*
 * Builds the gate, the piggy bank, the vending slot and the juice machine in one world and runs
 * the registered invariants over it. One test breaks the scene in the ways a table lists and
 * compares the rule, object and detail reported; another plays a ticket and a coin through and
 * checks the rules frame by frame. The last looks at the touch targets collected for the monkey. A
 * check is made either as settled, when the scene should be at rest, or as unsettled, when play
 * may be under way.
 */
#include "game/park/park_invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/invariants.h"
#include "game/register_types.h"
#include "game/touch_targets.h"
#include "tests/game/park/coins_fixture.h"
#include "tests/game/park/gate_fixture.h"

namespace game::park_test {
namespace {

// The gate, the bank, the vending machine and the juice machine in one scene.
class ParkRulesTest : public GateTest {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    registerAllInvariants();
    buildGate();
    // Stays open to the end of SetUp, so the bank, the slot and the juicer are added inside one
    // build scope.
    engine::World::BuildScope build(world);
    engine::GameObject* b = tapTarget("PiggyBank", {6, 3, 0}, {1, 1});
    coinOut = tapTarget("CoinOut", {6, 4, 0}, {0.6f, 0.4f});
    // Alpha 0 hides the coin's edge. No coin waits yet, and an edge in view would break the
    // machines' rule before a case has begun.
    coinOut->getComponent<engine::SpriteRenderer>()->setColor({1, 1, 1, 0});
    bank = b->addComponent<piggyBank>();
    bank->coinOut = coinOut;
    vending = tapTarget("CoinSlot", {-6, 3, 0}, {1, 1})->addComponent<CoinEntery>();
    good = tapTarget("Good", {-4, 3, 0}, {1, 1});
    // The good starts unbought, so it may not be carried; the last case of the table turns this
    // round.
    good->addComponent<DraggableObjectData>()->isAllow = false;
    vending->items.push_back(good);
    engine::GameObject* m = tapTarget("Juicer", {0, 3, 0}, {1, 1});
    juicer = m->addComponent<jucierMachine>();
    stream = tapTarget("Juicers", {0, 4, 0}, {0.2f, 0.5f});
    stream->getComponent<engine::SpriteRenderer>()->setColor({1, 1, 1, 0});
  }
  // `settled` tells the rules whether the scene is at rest: a flag still up is reported when it is
  // true and let pass when it is false.
  std::vector<InvariantFailure> check(bool settled) { return checkInvariants({world, settled}); }
  // Gives "none" for an empty list, so one string comparison both checks the result and prints
  // what broke.
  static std::string describe(const std::vector<InvariantFailure>& failures) {
    std::string out;
    for (const auto& f : failures) out += "[" + f.rule + "] " + f.object + ": " + f.detail + "\n";
    return out.empty() ? "none" : out;
  }

  engine::GameObject* coinOut = nullptr;
  piggyBank* bank = nullptr;
  CoinEntery* vending = nullptr;
  engine::GameObject* good = nullptr;
  jucierMachine* juicer = nullptr;
  engine::GameObject* stream = nullptr;
};

// One way to break the scene. An empty `rule` means that no failure is expected; otherwise each
// failure must carry `rule` and `object`, and the first must also carry `detail`.
struct BrokenCase {
  const char* what;
  std::function<void()> breakIt;  // runs inside the test, on its scene
  bool settled;
  const char* rule;
  const char* object;
  const char* detail;
};

TEST_F(ParkRulesTest, EachBrokenRuleNamesItselfAndWhatBrokeIt) {
  const BrokenCase cases[] = {
      {"a flag left up", [] { EatObject::touchedToAMouth = true; }, true,
       "no drop receiver's flag stays set at rest", "", "EatObject.touchedToAMouth is still set"},
      {"a flag up during play", [] { dustbin::touchedToTicketHolder = true; }, false, "", "", ""},
      {"a coin from nowhere",
       [this] {
         // The coin does not come from the bank, so the rule sees 1 in play against 0 given.
         prop("Coin", {1, 1, 0})->setTag(CoinEntery::kCoinTag);
       },
       false, "coins in play never outnumber the coins given", "Main Camera",
       "1 coins are in play but the piggy bank has given 0"},
      {"the light left green",
       [this] {
         gate->gateOpening();
         // Drops the closing that the opening has just scheduled. In the next 1.1 s the arm swings
         // to 300 degrees and then stays there, which a settled check must refuse.
         gate->cancelInvoke();
         runFor(1.1f);
       },
       true, "the gate comes to rest closed", "ticketScene", "the arm rests at 300.000000 degrees"},
      {"the juice running for nothing",
       [this] { stream->getComponent<engine::SpriteRenderer>()->setColor(engine::Color::white()); },
       false, "the park's machines show what they do", "Juicer",
       "the juice runs with no glass filling"},
      {"the coin's edge shown for nothing",
       [this] {
         coinOut->getComponent<engine::SpriteRenderer>()->setColor(engine::Color::white());
       },
       false, "the park's machines show what they do", "PiggyBank",
       "the coin's edge shows with no coin waiting"},
      {"a good that may be carried unbought",
       [this] { good->getComponent<DraggableObjectData>()->isAllow = true; }, false,
       "the park's machines show what they do", "CoinSlot",
       "Good may be carried before it is bought"},
  };
  // The cases share one scene, so each has to leave it whole. The assertion before breakIt() stops
  // the run if the case before left something behind.
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    settle();
    ASSERT_EQ(describe(check(true)), "none") << "the scene holds every rule before";
    c.breakIt();
    std::vector<InvariantFailure> failures = check(c.settled);
    if (std::string(c.rule).empty()) {
      EXPECT_EQ(describe(failures), "none");
    } else {
      ASSERT_FALSE(failures.empty());
      for (const InvariantFailure& f : failures) {
        EXPECT_EQ(f.rule, c.rule) << describe(failures);
        EXPECT_EQ(f.object, c.object);
      }
      EXPECT_EQ(failures[0].detail, c.detail) << "the first thing seen";
    }
    // Put right for the next case.
    lowerFlags();
    // Takes the coin out of the controller's list, so that the next case does not start with one
    // coin too many. Empty entries are passed over before the tag is read.
    std::erase_if(controller->arrayOfObjectsToDrag, [](const auto& s) {
      return s && s->gameObject().compareTag(CoinEntery::kCoinTag);
    });
    // The green light case cancelled its own closing, so the gate is closed by hand here; 1.2 s
    // lets the arm come back before the next settled check.
    gate->closingGate();
    runFor(1.2f);
    stream->getComponent<engine::SpriteRenderer>()->setColor({1, 1, 1, 0});
    coinOut->getComponent<engine::SpriteRenderer>()->setColor({1, 1, 1, 0});
    good->getComponent<DraggableObjectData>()->isAllow = false;
  }
}

TEST_F(ParkRulesTest, AWholeVisitToTheGateAndTheBankKeepsEveryRule) {
  settle();
  // A failed ASSERT returns from this lambda only; the taps that follow it in the test still run.
  auto checkEveryFrame = [&](float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      world.step(kFrame);
      ASSERT_EQ(describe(check(false)), "none") << "at " << world.time().time;
    }
  };
  engine::GameObject* ticket = pressForTicket();
  drag({at(ticket).x, at(ticket).y}, {kSlot.x, kSlot.y}, 0);
  // Covers the slip into the slot, the wait before the closing and the arm's swing back.
  checkEveryFrame(TicketScene::kCloseAfterSeconds + 1.5f);
  // This tap meets the bank at {6, 3} and makes a coin; the next meets the coin's edge at {6, 4}
  // and hands it out. The last 1.2 s bring the scene to rest for the settled check.
  tapAt({6, 3});
  checkEveryFrame(0.2f);
  tapAt({6, 4});
  checkEveryFrame(1.2f);
  EXPECT_EQ(describe(check(true)), "none");
}

TEST_F(ParkRulesTest, MonkeyIsToldWhereTheControllersObjectsLie) {
  engine::GameObject* p = prop("Ball", {2, -1, 0}, 0.5f);
  settle();
  std::vector<engine::Bounds> boxes;
  collectTouchTargets(world, boxes);
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(boxes.back().contains({2, -1, 0}));
  p->setActive(false);
  boxes.clear();
  // The list is cleared first, so an old box cannot pass for a new one. It must stay empty
  // although the gate and the bank are still in the scene: they are not among the objects
  // collected here.
  collectTouchTargets(world, boxes);
  EXPECT_TRUE(boxes.empty()) << "nothing switched off";
}

}  // namespace
}  // namespace game::park_test
