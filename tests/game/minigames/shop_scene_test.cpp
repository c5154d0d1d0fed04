// The shop's game signs: which tap leads where, the advert count on the way out, and taps held
// back while the scene controller carries something.
#include "game/minigames/shop_scene.h"

#include <gtest/gtest.h>

#include <map>

#include "game/scenes/main_controller.h"
#include "tests/game/minigames/minigames_fixture.h"

namespace game::minigames_test {
namespace {

// Taps the shop's signs at world positions and reads from loadsAsked() which scenes were asked
// for. SetUp() puts up four sign boxes and hands them to ShopScene. Since the fixture records
// loads without leaving the stage, one test can tap many signs in a row. Other tests cover the
// advert counter, the random choice of maze and the states in which a tap must do nothing.
class ShopSceneTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    engine::World::BuildScope build(world);
    shop = world.createObject("Shop")->addComponent<ShopScene>();
    shop->backbtn = box("BackSign", {-6, -3, 0}, {1.5f, 1.5f});
    shop->MachineGame = box("ShapesSign", {-2, 1, 0}, {2, 2});
    shop->JigSaw = box("JigsawSign", {1, 1, 0}, {2, 2});
    shop->MazeGame = box("MazeSign", {4, 1, 0}, {2, 2});
  }

  ShopScene* shop = nullptr;
};

TEST_F(ShopSceneTest, EachSignLeadsToItsGameAndTheBackSignToThePark) {
  struct Case {
    Vec3 at;
    const char* scene;
  } cases[] = {
      {{-6, -3, 0}, "3.Park"},
      {{-6.75f, -2.25f, 0}, "3.Park"},  // the sign's very corner counts
      {{-2, 1, 0}, "12.MachingGame"},
      {{1, 1, 0}, "11.Jigsaw"},
  };
  for (const Case& c : cases) {
    const size_t before = loadsAsked().size();
    tap(c.at);
    // Counting from before the tap shows that it asked for exactly one scene, not two.
    ASSERT_EQ(loadsAsked().size(), before + 1) << "tap at " << c.at;
    EXPECT_EQ(loadsAsked().back(), c.scene) << "tap at " << c.at;
  }
  tap({-4, -3, 0});     // between the signs
  // The shapes sign is 2 high around y 1, so its top is at 2 and this tap misses by 0.05.
  tap({-2, 2.05f, 0});  // just above a sign
  EXPECT_EQ(loadsAsked().size(), std::size(cases));
  EXPECT_TRUE(played().empty()) << "the signs make no sound of their own";
}

TEST_F(ShopSceneTest, OnlyTheBackSignCountsAnAdvertChance) {
  const int before = GameManager::Instance().AddCounter;
  tap({1, 1, 0});
  tap({-2, 1, 0});
  EXPECT_EQ(GameManager::Instance().AddCounter, before);
  tap({-6, -3, 0});
  EXPECT_EQ(GameManager::Instance().AddCounter, before + 1);
}

TEST_F(ShopSceneTest, TheMazeSignPicksEitherMazeAsOften) {
  std::map<std::string, int> picked;
  constexpr int kDraws = 400;
  for (int seed = 1; seed <= kDraws; ++seed) {
    // Fixed seeds from 1 to 400 make the draws the same on each run.
    world.random().setSeed(uint64_t(seed));
    tap({4, 1, 0});
    picked[loadsAsked().back()] += 1;
  }
  ASSERT_EQ(picked.size(), 2u) << "only the two mazes";
  // 400 * 2 / 5 = 160, so each maze may fall short of an even 200 by less than 40.
  EXPECT_GT(picked["13.MazeGame 1"], kDraws * 2 / 5);
  EXPECT_GT(picked["13.MazeGame 2"], kDraws * 2 / 5);
}

TEST_F(ShopSceneTest, SignsWaitWhileTheSceneControllerCarriesSomething) {
  engine::GameObject* toy = nullptr;
  {
    engine::World::BuildScope build(world);
    world.createObject("Controller")->addComponent<MainController>();
    toy = world.createObject("Toy");
  }
  frame();
  ASSERT_TRUE(MainController::instance);
  // The controller lets go of its object when a touch ends, so it is handed one before each.
  for (Vec3 sign : {Vec3{1, 1, 0}, Vec3{-6, -3, 0}, Vec3{4, 1, 0}}) {
    MainController::instance->selectedItem = toy;
    tap(sign);
  }
  EXPECT_TRUE(loadsAsked().empty());
  // With nothing carried a sign answers again, so the silence before came from selectedItem.
  MainController::instance->selectedItem = nullptr;
  tap({1, 1, 0});
  EXPECT_EQ(loadsAsked(), (std::vector<std::string>{"11.Jigsaw"}));
}

TEST_F(ShopSceneTest, ASignWithItsColliderOffTakesNoTap) {
  // Two ways of closing a sign: here only its collider goes off, on the next line the whole
  // object.
  shop->JigSaw->getComponent<engine::BoxCollider2D>()->setEnabled(false);
  shop->MazeGame->setActive(false);
  tap({1, 1, 0});
  tap({4, 1, 0});
  EXPECT_TRUE(loadsAsked().empty());
}

}  // namespace
}  // namespace game::minigames_test
