// Inside the shop as a child plays it: the real scene file, touches through the input service,
// simulated time. The games' own scenes are played in their own tests.
#include <gtest/gtest.h>

#include "engine/core/asset_store.h"
#include "engine/render/sprite.h"
#include "game/scenes/main_controller.h"
#include "game/shell/game_manager.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

// Fixture for the shop scene. GameManager is shared by the whole test process, so SetUp sets its
// doll list and AddCounter aside and TearDown writes them back; a test may fill the list as it
// likes in between.
class ShopTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    savedDolls_ = GameManager::Instance().DollToBeGenerated;
    savedAddCounter_ = GameManager::Instance().AddCounter;
    // Emptied after the copy is taken, so a test begins with no doll won, whatever ran before it.
    GameManager::Instance().DollToBeGenerated.clear();
  }
  // The shared values outlive the test's world: put back what the play changed.
  void TearDown() override {
    GameManager::Instance().DollToBeGenerated = savedDolls_;
    GameManager::Instance().AddCounter = savedAddCounter_;
  }

  // Scene names in the order they were asked for: the latest is back(), and the counts before and
  // after an action show whether it asked for a load.
  std::vector<std::string> loadsAsked() {
    std::vector<std::string> out;
    for (const auto& r : world.system<engine::SceneManager>().requests()) out.push_back(r.scene);
    return out;
  }
  // Loads an emoji picture through the asset store. A failed load fails the test with the store's
  // error text and returns null, as ASSERT cannot be used in a function that returns a value.
  engine::Ref<engine::Sprite> picture(const std::string& emoji) {
    std::string error;
    auto* s = engine::AssetStore::instance().load<engine::Sprite>(
        nlohmann::json{{"path", "emoji/" + emoji + ".svg"}, {"pixelsPerUnit", 40}}, error);
    EXPECT_NE(s, nullptr) << error;
    return s;
  }
  // Won dolls share one name, so a look-up by name could not tell them apart; the scene roots are
  // walked instead, and their order is kept.
  std::vector<engine::GameObject*> dollsOnTheShelf() {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* root : world.roots()) {
      if (root->gameObject().name() == "WonDoll") out.push_back(&root->gameObject());
    }
    return out;
  }

 private:
  std::vector<engine::Ref<engine::Sprite>> savedDolls_;
  int savedAddCounter_ = 0;
};

TEST_F(ShopTest, TheGoodsStandOnTheCounterAndNoDollIsOnTheShelfYet) {
  open("10.Shop");
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneBuildIndex(), 9);
  EXPECT_EQ(at("Main Camera"), (Vec3{0, 0, -10}));
  for (const char* good : {"Apple", "Cookie", "Balloon", "Juice", "Lollipop"}) {
    EXPECT_EQ(parentOf(good).rfind("CounterSpot", 0), 0u) << good;
  }
  EXPECT_TRUE(dollsOnTheShelf().empty());
  // The expected log line follows the number of dolls won: "0" with the list emptied by SetUp, "3"
  // in the test that puts in three.
  EXPECT_TRUE(engine::Log::instance().contains("0"));
}

TEST_F(ShopTest, EachSignLeadsToItsGame) {
  struct Case {
    const char* sign;
    std::string scene;
  } cases[] = {
      {"JigsawSign", "11.Jigsaw"},
      {"ShapesSign", "12.MachingGame"},
      {"ClawMachineSign", "14.ClawMachine"},
      {"BackSign", "3.Park"},
  };
  for (const Case& c : cases) {
    // Opened afresh for each sign, because the tap before may have left the shop.
    open("10.Shop");
    tap(screen(at(c.sign)));
    ASSERT_FALSE(loadsAsked().empty());
    EXPECT_EQ(loadsAsked().back(), c.scene) << c.sign;
  }
  open("10.Shop");
  tap(screen(at("MazeSign")));
  // The name is compared just up to the space, so the maze cannot sit in the table of exact names.
  EXPECT_EQ(loadsAsked().back().rfind("13.MazeGame ", 0), 0u) << loadsAsked().back();
}

TEST_F(ShopTest, AGoodPutInTheBasketStaysThereAndOneLetGoOverASignOpensNoGame) {
  open("10.Shop");
  drag(at("Apple"), at("BasketSpot2") + Vec3{0.2f, 0.1f, 0});
  EXPECT_EQ(parentOf("Apple"), "BasketSpot2");
  EXPECT_TRUE(near(at("Apple"), at("BasketSpot2")));
  const size_t asked = loadsAsked().size();
  drag(at("Cookie"), at("ClawMachineSign"));
  EXPECT_EQ(loadsAsked().size(), asked) << "a release is not a tap";
  EXPECT_EQ(parentOf("Cookie"), "") << "it fell onto the floor";
  EXPECT_NEAR(at("Cookie").y, at("ShopFloor").y, 1e-3);
  EXPECT_EQ(runningTweens(), 0u);
  EXPECT_FALSE(MainController::instance->selectedItem);
}

TEST_F(ShopTest, TheShelfShowsEveryDollWonSoFar) {
  // Filled before the scene opens. One picture comes twice, so a repeated win must still give a
  // doll of its own.
  GameManager::Instance().DollToBeGenerated = {picture("1f9f8"), picture("1f984"),
                                               picture("1f9f8")};
  open("10.Shop");
  EXPECT_TRUE(engine::Log::instance().contains("3"));
  const std::vector<engine::GameObject*> dolls = dollsOnTheShelf();
  ASSERT_EQ(dolls.size(), 3u);
  EXPECT_EQ(dolls[1]->getComponent<engine::SpriteRenderer>()->sprite()->texturePath(),
            "emoji/1f984.svg");
  const Vec3 first = at("ClawMachineSign/DollSpot");
  for (size_t i = 0; i < dolls.size(); ++i) {
    // On the lower board of the shelf, side by side, in front of it.
    auto* s = dolls[i]->getComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(s->bounds().min().y, first.y - 0.45f, 1e-3) << i;
    EXPECT_GT(s->sortingOrder(), orderOf("DollShelf"));
    // Steps of 1.05 from the spot: the third doll stands at first.x + 2.10.
    EXPECT_NEAR(dolls[i]->transform().position().x, first.x + float(i) * 1.05f, 1e-4);
  }
}

}  // namespace
}  // namespace game::scenario_test
