#include "game/park/coin_drag.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/particle_system.h"
#include "game/park/park_feedback.h"
#include "game/park/self_drag.h"
#include "tests/game/park/gate_fixture.h"

namespace game::park_test {
namespace {

// The gate with its coin entry at (0, 2), the star burst "Hit_03", and a coin that drags
// itself lying at (-4, -2.5) (with drag data, so the controller lists it too).
class SelfDragCoinTest : public GateTest {
 protected:
  static constexpr Vec3 kEntry{0, 2, 0};

  void SetUp() override {
    GateTest::SetUp();
    buildGate();
    engine::World::BuildScope build(world);
    world.createObject(CoinDrag::kEntryName)->transform().setPosition(kEntry);
    burst = world.createObject(park::kBurstName)->addComponent<engine::ParticleSystem>();
    burst->setPlayOnAwake(false);
    burst->setLooping(false);
    coin = prop("Coin", {-4, -2.5f, 0}, 0.5f, 20, {ground});
    coin->setTag(CoinEntery::kCoinTag);
    coin->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
    coin->addComponent<CoinDrag>();
  }
  void letGoAt(Vec3 where) {
    Vec2 from{at(coin).x, at(coin).y};
    down(from);
    moveTo(from + Vec2{0.3f, 0.3f});
    coin->transform().setPosition(where);
    up();
  }
  size_t cheers() {
    size_t n = 0;
    for (const std::string& clip : played()) n += (clip == "yay" || clip == "well_done");
    return n;
  }

  engine::GameObject* coin = nullptr;
  engine::ParticleSystem* burst = nullptr;
};

TEST_F(SelfDragCoinTest, LetGoNearTheEntryItDropsInOpensTheGateWithABurstAndACheer) {
  settle();
  engine::Ref<engine::GameObject> kept = coin;
  letGoAt(kEntry + Vec3{0.1f, -0.1f, 0});
  EXPECT_FALSE(listed(coin)) << "out of the controller's list before it goes";
  EXPECT_EQ(orderOf(coin), park::kInSlotOrder);
  EXPECT_FALSE(controller->selectedItem);
  clearPlayed();
  runFor(park::kSlipInSeconds + kFrame);
  EXPECT_FALSE(kept);
  EXPECT_EQ(lightShows(), "green");
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_NEAR(burst->transform().position().x, kEntry.x, 1e-4);
  EXPECT_NEAR(burst->transform().position().y, kEntry.y + park::kSlipIn, 1e-4);
  EXPECT_EQ(cheers(), 1u);
  EXPECT_EQ(played().back(), "hit");
}

TEST_F(SelfDragCoinTest, LetGoJustAFifthAwayItFallsToTheFloorAndCheersWhereItLands) {
  settle();
  letGoAt(kEntry + Vec3{0, -0.2f, 0});
  EXPECT_FALSE(colliderOn(coin));
  clearPlayed();
  runFor(park::kFloorDropSeconds + kFrame);
  EXPECT_EQ(at(coin), (Vec3{kEntry.x, park::kFloorY, 0}));
  EXPECT_EQ(lightShows(), "red");
  EXPECT_TRUE(colliderOn(coin));
  EXPECT_TRUE(listed(coin));
  EXPECT_EQ(cheers(), 1u);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(burst->transform().position(), at(coin));
}

TEST_F(SelfDragCoinTest, WithNoCheersTheRestOfTheArrivalStillHappens) {
  SoundManager::instance->arrayOfCheerUps.clear();
  settle();
  engine::Ref<engine::GameObject> kept = coin;
  letGoAt(kEntry);
  clearPlayed();
  runFor(park::kSlipInSeconds + kFrame);
  EXPECT_FALSE(kept);
  EXPECT_EQ(lightShows(), "green");
  EXPECT_EQ(played(), (std::vector<std::string>{"hit"}));
}

// A child lying over a coin: one finger takes both, the controller carrying the child (listed
// first) while the coin follows the finger on its own. Letting go in the air, the coin must not
// take the child out of the controller's hands, or the child hangs in the sky.
TEST_F(SelfDragCoinTest, ChildCarriedOffTheCoinStillFallsWhenTheCoinIsLetGoToo) {
  engine::GameObject* child = character("Kid", at(coin), 1, 30, {ground});
  auto& list = controller->arrayOfObjectsToDrag;
  std::rotate(list.begin(), list.end() - 1, list.end());
  settle();
  drag({at(coin).x, at(coin).y}, {1, 2});
  EXPECT_FALSE(controller->selectedItem);
  EXPECT_FALSE(controller->stop);
  EXPECT_TRUE(near(at(child), {at(child).x, kGroundY, 0})) << "it fell to the ground";
  EXPECT_EQ(at(coin).y, park::kFloorY);
  EXPECT_TRUE(colliderOn(coin));
}

}  // namespace
}  // namespace game::park_test
