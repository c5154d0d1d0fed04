// The shop front's window display as a child plays it: the real scene file, touches through the
// input service, simulated time.
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "game/scenes/park_scene_controller.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

class ShopFrontTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    open("4.ShopFront");
  }
  // The board a shelf's toys stand on, in world y.
  float boardOf(const std::string& shelf) { return at(shelf).y; }
  float bottomOf(const std::string& toy) {
    return object(toy).getComponent<engine::SpriteRenderer>()->bounds().min().y;
  }
};

TEST_F(ShopFrontTest, OpensAtTheLeftWithTheToysStandingOnTheShelves) {
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneBuildIndex(), 2);
  EXPECT_EQ(at("Main Camera"), (Vec3{-4, 0, -10}));
  for (const char* toy : {"Teddy", "Car", "Duck"}) {
    EXPECT_NEAR(bottomOf(toy), boardOf("ShelfLow"), 0.05f) << toy;
  }
  EXPECT_EQ(engine::Screen::of(world).orientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(ShopFrontTest, TeddyMovedToTheTopShelfStandsOnItsBoard) {
  Vec3 spot = at("ShelfTopSpot3");
  drag(at("Teddy"), spot + Vec3{0.1f, 0.2f, 0});
  EXPECT_EQ(parentOf("Teddy"), "ShelfTopSpot3");
  EXPECT_TRUE(near(at("Teddy"), spot - Vec3{0, 0.3f, 0})) << "half its height less 0.2 lower";
  EXPECT_NEAR(bottomOf("Teddy"), boardOf("ShelfTop"), 1e-3);
  EXPECT_EQ(runningTweens(), 0u);
}

TEST_F(ShopFrontTest, ToyPutDownOnThePavementTakesTheNearestSpotAndOneLetGoInTheAirStays) {
  Vec3 spot = at("PavementSpot3");
  drag(at("Car"), spot + Vec3{0.4f, 0.3f, 0});
  EXPECT_EQ(parentOf("Car"), "PavementSpot3");
  EXPECT_TRUE(near(at("Car"), spot));
  drag(at("Duck"), {-3, 3.8f, 0});  // over the awning: nothing to land on
  EXPECT_EQ(parentOf("Duck"), "");
  EXPECT_TRUE(near(at("Duck"), {-3, 3.8f, 0}));
  EXPECT_EQ(layerOf("Duck"), "Default");
}

TEST_F(ShopFrontTest, NothingIsRememberedAfterLeaving) {
  drag(at("Ball"), at("PavementSpot2"));
  ASSERT_EQ(parentOf("Ball"), "PavementSpot2");
  open("4.ShopFront");
  EXPECT_EQ(parentOf("Ball"), "ShelfMiddleSpot5");
}

}  // namespace
}  // namespace game::scenario_test
