/*
 * Checks buying from a vending machine: a coin let go over the slot is swallowed, the goods blink,
 * and a tap moves one of them into the tray. Coins reach the slot through the controller's own
 * release, and the flag, the machine's choosing state, the goods' places and the live tweens are
 * read afterwards. Time has to be run past the swallowing before a tap counts, because the choice
 * opens only once the coin is gone.
 */
#include "game/park/coin_entery.h"

#include <gtest/gtest.h>

#include "tests/game/park/coins_fixture.h"

namespace game::park_test {
namespace {

// Counts the log line that goes with a fall, so zero means the release was taken before an
// ordinary drop began. The text must match the logged line exactly, or the zero check passes for
// nothing.
size_t rayCasts() {
  return engine::Log::instance().count("We raycasted and get an area with points or nor..");
}

class VendingTest : public CoinsTest {
 protected:
  void SetUp() override {
    CoinsTest::SetUp();
    buildVending();
    makeGround();
    settle();
  }
  // A coin let go over the slot; it is gone 0.2 s later.
  void payOne() {
    // A new coin is made on each call, since the one before has been destroyed by the time the
    // call returns.
    releaseCarrying(coin(), kSlot);
    runFor(CoinEntery::kSwallowSeconds + 0.05f);
  }
  // Blink loops are tweens on the sprite renderer, not on the object, so that is the target to
  // count.
  size_t blinking(const engine::GameObject* good) {
    return tweensOn(*good->getComponent<engine::SpriteRenderer>());
  }
  bool stillInMachine(int i) { return at(goods[size_t(i)]) == kGoods[i]; }
};

TEST_F(VendingTest, CoinLetGoOverTheSlotIsSwallowedAndTheGoodsStartBlinking) {
  engine::GameObject* c = coin();
  engine::Ref<engine::GameObject> kept = c;
  // The slot is 1 wide, so its edge lies 0.5 from its centre; a coin let go 0.6 to the side shows
  // that its centre need not be inside.
  releaseCarrying(c, kSlot + Vec3{0.6f, 0.3f, 0});
  EXPECT_TRUE(CoinEntery::touchedToCoinEntery);
  EXPECT_FALSE(listed(c)) << "out of the list at once";
  EXPECT_TRUE(near(at(c), kSlot + Vec3{0, 0.00016f, 0})) << "into the slot";
  EXPECT_EQ(rayCasts(), 0u) << "no fall";
  EXPECT_FALSE(vending->choosing());
  runFor(CoinEntery::kSwallowSeconds + 0.05f);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(CoinEntery::touchedToCoinEntery);
  EXPECT_TRUE(vending->choosing());
  runFor(CoinEntery::kBlinkSeconds / 2);
  for (engine::GameObject* g : goods) {
    EXPECT_EQ(blinking(g), 1u);
    EXPECT_LT(colorOf(g).r, 0.9f) << "greyer";
  }
}

TEST_F(VendingTest, PropThatIsNotACoinIsNotSwallowed) {
  // It has the coin's size and release point but not its tag, so the tag is what must turn it
  // away.
  engine::GameObject* p = prop("Ball", {-7, -2.5f, 0}, 0.5f, 20, {ground});
  releaseCarrying(p, kSlot);
  EXPECT_FALSE(CoinEntery::touchedToCoinEntery);
  runFor(1.2f);
  EXPECT_TRUE(near(at(p), {kSlot.x, kGroundY, 0})) << "an ordinary drop";
  EXPECT_FALSE(vending->choosing());
}

TEST_F(VendingTest, GoodsTakeNoTapBeforeACoinAndOneTapBuysOneIntoTheTray) {
  tapAt({kGoods[1].x, kGoods[1].y});
  EXPECT_TRUE(stillInMachine(1)) << "nothing bought before a coin";
  EXPECT_FALSE(controller->selectedItem);

  payOne();
  tapAt({kGoods[1].x, kGoods[1].y});
  engine::GameObject* bought = goods[1];
  EXPECT_EQ(at(bought), CoinEntery::kTrayPosition);
  EXPECT_EQ(orderOf(bought), CoinEntery::kInTrayOrder);
  EXPECT_TRUE(bought->getComponent<DraggableObjectData>()->isAllow);
  // Three goods less the one bought; a bought item has to leave the list, or a later coin could
  // sell it again.
  EXPECT_EQ(vending->items.size(), 2u);
  EXPECT_FALSE(vending->choosing());
  for (engine::GameObject* g : goods) {
    EXPECT_EQ(blinking(g), 0u) << g->name();
    EXPECT_EQ(colorOf(g), engine::Color::white()) << g->name();
  }
  EXPECT_TRUE(stillInMachine(0));
  EXPECT_TRUE(stillInMachine(2));

  tapAt({kGoods[0].x, kGoods[0].y});
  EXPECT_TRUE(stillInMachine(0)) << "nothing more until the next coin";
  EXPECT_FALSE(goods[0]->getComponent<DraggableObjectData>()->isAllow);

  // The tray lies past the right edge of this view: look there, then carry the item away.
  cameraObject->transform().setPosition({4, 0, -10});
  down({CoinEntery::kTrayPosition.x, CoinEntery::kTrayPosition.y});
  EXPECT_EQ(controller->selectedItem.get(), bought) << "bought, it may be carried";
  up();
}

TEST_F(VendingTest, SecondCoinWhileTheGoodsBlinkAddsLoopsAndTheChoiceStillBuysJustOne) {
  payOne();
  payOne();
  // Each coin starts a loop of its own on each good, so two coins make two; the purchase must end
  // both, or a good would go on blinking.
  for (engine::GameObject* g : goods) EXPECT_EQ(blinking(g), 2u);
  tapAt({kGoods[2].x, kGoods[2].y});
  EXPECT_EQ(at(goods[2]), CoinEntery::kTrayPosition);
  EXPECT_EQ(vending->items.size(), 2u);
  for (engine::GameObject* g : goods) EXPECT_EQ(blinking(g), 0u);
  tapAt({kGoods[0].x, kGoods[0].y});
  EXPECT_TRUE(stillInMachine(0)) << "two coins bought one item";
}

}  // namespace
}  // namespace game::park_test
