/*
 * Checks a juice machine that needs a glass on its point and a coin on its coin place, laid in
 * either order, before it pours. The tests drag both there, then read the height of the glass's
 * juice child, the stream's alpha and filling(). The coin stays where it is laid, and a full or
 * removed glass ends the pouring.
 */
#include "game/park/jucier_machine.h"

#include <gtest/gtest.h>

#include "tests/game/park/coins_fixture.h"

namespace game::park_test {
namespace {

class JuicerTest : public CoinsTest {
 protected:
  void SetUp() override {
    CoinsTest::SetUp();
    buildJuicer();
    makeGround();
    // The glass and coin are allowed onto areas that buildJuicer() makes, so they must come after
    // it.
    cup = glass();
    money = coin();
    settle();
  }
  const Vec3 kGlassPoint = kJuicer + Vec3{0, -0.5f, 0};

  void setGlassDown(float settle = 1.2f) {
    // Let go 0.2 beside the point, so the glass has to be drawn onto it. The drag starts from
    // wherever the glass is now, which lets a test set it down twice.
    drag({at(cup).x, at(cup).y}, {kGlassPoint.x + 0.2f, kGlassPoint.y}, settle);
  }
  void layCoin() { drag({at(money).x, at(money).y}, {kCoinPlace.x, kCoinPlace.y + 0.2f}); }
  float juiceHeight() { return juiceOf(cup)->localScale().y; }

  engine::GameObject* cup = nullptr;
  engine::GameObject* money = nullptr;
};

TEST_F(JuicerTest, GlassSetDownWithoutACoinGetsItsJuiceButDoesNotFill) {
  setGlassDown();
  ASSERT_EQ(parentOf(cup), "JuicerPoint0");
  EXPECT_EQ(juiceOf(cup)->gameObject().getComponent<engine::SpriteRenderer>()->sprite()->name(),
            "juice");
  runFor(1);
  EXPECT_EQ(juiceHeight(), 0);
  EXPECT_EQ(streamAlpha(), 0);
  // A true filling() does not mean that juice is flowing, only that an unfilled glass is in place.
  EXPECT_TRUE(juicer->filling()) << "it waits for a coin";
}

TEST_F(JuicerTest, GlassAndCoinOnTheirPointsFillAtHalfAUnitASecondUntilFull) {
  layCoin();
  ASSERT_EQ(parentOf(money), "JuiceCoinPlacePoint0");
  setGlassDown(0.3f);
  const float before = juiceHeight();
  runFor(0.5f);
  // Half a unit a second for 0.5 s gives 0.25.
  EXPECT_NEAR(juiceHeight() - before, 0.25f, 0.01f);
  EXPECT_EQ(juiceOf(cup)->localScale().x, juiceHeight()) << "both ways alike";
  EXPECT_EQ(streamAlpha(), 1);
  runFor(2);
  EXPECT_GE(juiceHeight(), 1);
  // At 60 frames a second one step adds about 0.0083, so the last one may pass 1 but not reach
  // 1.01.
  EXPECT_LT(juiceHeight(), 1.01f);
  EXPECT_EQ(streamAlpha(), 0) << "full: the stream stops";
  EXPECT_FALSE(juicer->filling());
  EXPECT_EQ(parentOf(money), "JuiceCoinPlacePoint0") << "the coin is not used up";

  const float full = juiceHeight();
  drag({at(cup).x, at(cup).y}, {-5, 2});
  setGlassDown();
  runFor(1);
  // Compared exactly: even one more frame of pouring after the glass returns would show.
  EXPECT_EQ(juiceHeight(), full) << "a full glass stays full";
  EXPECT_EQ(streamAlpha(), 0);
}

TEST_F(JuicerTest, GlassTakenAwayWhileFillingStopsTheStreamAtOnce) {
  setGlassDown();
  layCoin();
  runFor(0.5f);
  ASSERT_EQ(streamAlpha(), 1);
  down({at(cup).x, at(cup).y});
  // One step only, so a stream that stopped late would be caught.
  world.step(1.0f / 60);
  EXPECT_EQ(streamAlpha(), 0) << "in the frame after it was lifted";
  const float taken = juiceHeight();
  moveTo({-5, 2});
  up();
  runFor(1.2f);
  EXPECT_EQ(juiceHeight(), taken) << "half full, as it was taken";
  EXPECT_FALSE(juicer->filling());
}

TEST_F(JuicerTest, CoinLaidAfterTheGlassStartsTheFilling) {
  setGlassDown();
  runFor(0.5f);
  EXPECT_EQ(juiceHeight(), 0);
  layCoin();
  runFor(0.5f);
  EXPECT_GT(juiceHeight(), 0.2f);
  EXPECT_EQ(streamAlpha(), 1);
}

}  // namespace
}  // namespace game::park_test
