// The park's signs to the shop and to the rides, tapped as a child taps them in the real scene.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "game/scenes/scene_state_saver.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

class ParkSignsTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    // The park's record lives for the whole run, as in the app: start from a fresh launch.
    std::string error;
    record = engine::AssetStore::instance().load<SceneStateSaver>(
        nlohmann::json(std::string(SceneStateSaver::kDefaultPath)), error);
    ASSERT_NE(record, nullptr) << error;
    record->clear();
    open("3.Park");
  }
  void TearDown() override { record->clear(); }
  int clicks() {
    int n = 0;
    for (const auto& r : world.system<engine::Audio>().records()) {
      n += r.clip == "click" && r.kind == engine::AudioRecord::Kind::OneShot;
    }
    return n;
  }
  // The sign's own click, on top of whatever the park plays for any touch (a tap on the sky).
  void tapSignExpectingItsClick(const std::string& sign) {
    const int before = clicks();
    tap(screen(at(sign) + Vec3{0, 1.9f, 0}));
    const int perTouch = clicks() - before;
    tap(screen(at(sign)));
    EXPECT_EQ(clicks(), before + 2 * perTouch + 1);
  }
  std::string activeScene() { return world.system<engine::SceneManager>().activeSceneName(); }

  SceneStateSaver* record = nullptr;
};

TEST_F(ParkSignsTest, TheShopSignAtTheLeftEndLeadsIntoTheShop) {
  tapSignExpectingItsClick("ShopSign");
  EXPECT_EQ(activeScene(), "10.Shop");
}

TEST_F(ParkSignsTest, TheRidesSignPastTheGateLeadsToTheRideSelection) {
  // Across the park by the sky, above everything that takes a touch.
  for (int i = 0; i < 3; ++i) dragScreen({1220, 780}, {60, 780});
  ASSERT_GT(at("Main Camera").x, 7.9f) << "at the right end";
  tapSignExpectingItsClick("RidesSign");
  EXPECT_EQ(activeScene(), "5.Swings");
}

}  // namespace
}  // namespace game::scenario_test
