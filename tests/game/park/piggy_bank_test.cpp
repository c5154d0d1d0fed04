/*
 * Drives the piggy bank by taps and checks its record, its coins and the controller that carries
 * them. `record.coinsCounter` counts the coins given: when the scene starts that many are put out,
 * up to a cap, and a coin made by a tap raises it by one. Such a coin waits until its edge is
 * tapped, and no second one is made meanwhile. buildBank() takes the starting count, so it must
 * run before settle().
 */
#include "game/park/piggy_bank.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/park/coins_fixture.h"

namespace game::park_test {
namespace {

TEST_F(CoinsTest, EveryCoinGivenBeforeComesOutAtTheSpotWhenTheSceneStarts) {
  buildBank(3);
  makeGround();
  settle();
  std::vector<engine::GameObject*> coins = coinsOut();
  ASSERT_EQ(coins.size(), 3u);
  for (engine::GameObject* c : coins) {
    EXPECT_EQ(at(c), kCoinSpot);
    EXPECT_TRUE(listed(c));
    const auto& areas = c->getComponent<DraggableObjectData>()->arrayOfAreasWithCanCollide;
    ASSERT_FALSE(areas.empty());
    EXPECT_EQ(areas[0].get(), ground) << "it may land on the ground";
  }
  EXPECT_EQ(record.coinsCounter, 3);
  EXPECT_FALSE(bank->coinWaiting());
  EXPECT_EQ(colorOf(coinOut).a, 0) << "no coin in the slot";

  drag({kCoinSpot.x, kCoinSpot.y}, {0, 2});
  EXPECT_TRUE(near(at(coins[0]), {0, kGroundY, 0})) << "carried off and dropped on the ground";
}

TEST_F(CoinsTest, TapOnTheBankMakesACoinThatWaitsUntilItsEdgeIsTappedAndThenIsInTheHand) {
  buildBank(0);
  makeGround();
  settle();
  tapAt({kBank.x, kBank.y});
  EXPECT_EQ(record.coinsCounter, 1);
  EXPECT_TRUE(bank->coinWaiting());
  EXPECT_EQ(colorOf(coinOut), engine::Color::white()) << "its edge shows in the slot";
  ASSERT_EQ(coinsOut().size(), 1u);
  engine::GameObject* coin = coinsOut()[0];
  EXPECT_EQ(at(coin), kCoinSpot);

  tapAt({kBank.x - 0.5f, kBank.y - 0.5f});
  EXPECT_EQ(coinsOut().size(), 1u) << "no second coin while one waits";
  EXPECT_EQ(record.coinsCounter, 1);

  // Just the press is sent. The coin must be in the hand from that moment, so that the same finger
  // can carry it on without a second tap.
  down({kCoinOut.x + 0.2f, kCoinOut.y});
  EXPECT_EQ(colorOf(coinOut).a, 0);
  EXPECT_FALSE(bank->coinWaiting());
  EXPECT_EQ(controller->selectedItem.get(), coin) << "it is in the hand at once";
  moveTo({1, 2});
  // The press was 0.2 right of the edge's centre, yet the coin lies right under the finger: it is
  // handed out with no grab offset.
  EXPECT_TRUE(near(at(coin), {1, 2, 0}));
  up();
  runFor(1.2f);
  EXPECT_TRUE(near(at(coin), {1, kGroundY, 0}));

  tapAt({kBank.x, kBank.y});
  EXPECT_EQ(coinsOut().size(), 2u) << "the bank gives again";
  EXPECT_EQ(record.coinsCounter, 2);
}

TEST_F(CoinsTest, TapInsideBothTheBankAndTheEdgeMakesTheCoinAndHandsItOutAtOnce) {
  buildBank(0);
  // Lays the edge over the bank, so that one press meets both.
  coinOut->transform().setPosition(kBank);
  makeGround();
  settle();
  down({kBank.x, kBank.y});
  ASSERT_EQ(coinsOut().size(), 1u);
  EXPECT_FALSE(bank->coinWaiting());
  EXPECT_EQ(colorOf(coinOut).a, 0);
  EXPECT_EQ(controller->selectedItem.get(), coinsOut()[0]);
  EXPECT_TRUE(near(at(coinsOut()[0]), kBank)) << "under the finger";
  up();
}

TEST_F(CoinsTest, CoinsSpentStillComeBackAtTheNextStart) {
  buildBank(2);
  buildVending();
  makeGround();
  settle();
  // Each coin is let go over the vending slot, which uses it up. The counter stays at 2, and it is
  // the counter that decides how many come out at the next start.
  for (engine::GameObject* c : coinsOut()) releaseCarrying(c, kSlot);
  runFor(0.5f);
  EXPECT_TRUE(coinsOut().empty());
  EXPECT_EQ(record.coinsCounter, 2) << "spending lowers nothing";
}

TEST_F(CoinsTest, CountPastWhatASceneCanHoldPutsOutTheMostItMayAndSaysSo) {
  // Of 1,000,000 coins 500 are put out. The cap limits the objects made and leaves the record as
  // it was.
  buildBank(1'000'000);
  makeGround();
  settle();
  EXPECT_EQ(coinsOut().size(), size_t(piggyBank::kMostCoinsAtStart));
  EXPECT_EQ(
      engine::Log::instance().count("the piggy bank has given 1000000 coins; only 500 are put out"),
      1u);
  EXPECT_EQ(record.coinsCounter, 1'000'000);
}

}  // namespace
}  // namespace game::park_test
