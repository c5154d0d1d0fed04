// The shop front's ways on, as a child uses them: the sliding doors, the lit garden gate and
// the signs to the park and home, in the real scene file, touched through the input service
// over simulated time.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "game/park/shop_door.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

class ShopEntranceTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    open("4.ShopFront");
    slideToTheEntrance();
    doorLeftShut = at("DoorLeft");
    doorRightShut = at("DoorRight");
  }
  // The entrance is at the right of the front; the slide starts on the awning, where a press
  // touches no door.
  void slideToTheEntrance() { dragScreen({1250, 740}, {150, 740}); }
  void tapAt(Vec3 w) { tap(screen(w)); }
  ShopDoor& door() { return *object("ShopDoor").getComponent<ShopDoor>(); }
  // The gate's pictures by name: the one hidden is not found by a world look-up.
  bool shown(const std::string& picture) {
    engine::Transform* t = object("GardenGate").transform().find(picture);
    EXPECT_NE(t, nullptr) << picture;
    return t && t->gameObject().activeSelf();
  }
  Vec3 scaleOf(const std::string& path) { return object(path).transform().localScale(); }
  bool lightsOn() { return object("GateLights").getComponent<engine::Animator>()->enabled(); }
  std::string lastLoadAsked() {
    const auto& requests = world.system<engine::SceneManager>().requests();
    return requests.empty() ? "" : requests.back().scene;
  }

  Vec3 doorLeftShut, doorRightShut;
};

TEST_F(ShopEntranceTest, TheDoorsSlideApartAndTheWayInGrowsThenShutAgain) {
  EXPECT_EQ(engine::Camera::main(world)->aspect(), 1.5f) << "the front is drawn at 3:2";
  EXPECT_FALSE(door().opened());
  EXPECT_EQ(scaleOf("DoorNextButton"), (Vec3{0, 0, 1})) << "no way in while shut";

  tapAt(at("ShopDoor"));
  EXPECT_TRUE(door().opened());
  EXPECT_TRUE(near(at("DoorLeft"), doorLeftShut - Vec3{1.9f, 0, 0}));
  EXPECT_TRUE(near(at("DoorRight"), doorRightShut + Vec3{1.9f, 0, 0}));
  EXPECT_EQ(scaleOf("DoorNextButton"), (Vec3{1, 1, 1}));
  EXPECT_TRUE(object("ShopDoor").getComponent<engine::BoxCollider2D>()->enabled());

  tapAt(at("ShopDoor"));
  EXPECT_FALSE(door().opened());
  EXPECT_TRUE(near(at("DoorLeft"), doorLeftShut));
  EXPECT_TRUE(near(at("DoorRight"), doorRightShut));
  EXPECT_EQ(scaleOf("DoorNextButton"), (Vec3{0, 0, 1}));
  EXPECT_EQ(runningTweens(), 0u);
}

// A second tap while the leaves slide would send them back from half way and leave the door
// half open; it is not taken until the slide is over.
TEST_F(ShopEntranceTest, ADoubleTapDuringTheSlideHasNoEffect) {
  const Vec2 doorway = screen(at("ShopDoor"));
  finger.down(doorway);
  finger.up();
  runFor(0.15f);
  finger.down(doorway);
  finger.up();
  runFor(1.0f);
  EXPECT_TRUE(door().opened());
  EXPECT_TRUE(near(at("DoorLeft"), doorLeftShut - Vec3{1.9f, 0, 0}));
  EXPECT_TRUE(near(at("DoorRight"), doorRightShut + Vec3{1.9f, 0, 0}));
  EXPECT_EQ(scaleOf("DoorNextButton"), (Vec3{1, 1, 1}));
  EXPECT_EQ(runningTweens(), 0u);
}

TEST_F(ShopEntranceTest, TheOpenDoorsWayInLeadsIntoTheShop) {
  tapAt(at("ShopDoor"));
  ASSERT_TRUE(door().opened());
  tap({1280 - 20 - 75, 20 + 75});  // the way-in button, bottom right
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneName(), "10.Shop");
}

TEST_F(ShopEntranceTest, TheGateOpensWithItsLightsAndShutsThemOff) {
  EXPECT_FALSE(lightsOn());
  EXPECT_FALSE(shown("OpenGate"));
  const Vec3 gate = at("GardenGate");

  tapAt(gate);
  EXPECT_TRUE(shown("OpenGate"));
  EXPECT_FALSE(shown("CloseGate"));
  EXPECT_TRUE(lightsOn());
  EXPECT_EQ(scaleOf("GateNextButton"), (Vec3{1, 1, 1}));
  const engine::Color first =
      object("GardenGate/GateLights/Bulb0").getComponent<engine::SpriteRenderer>()->color();
  runFor(0.3f);
  EXPECT_NE(object("GardenGate/GateLights/Bulb0").getComponent<engine::SpriteRenderer>()->color(),
            first)
      << "the lights chase while the gate stands open";

  tapAt(gate);
  EXPECT_FALSE(shown("OpenGate"));
  EXPECT_TRUE(shown("CloseGate"));
  EXPECT_FALSE(lightsOn());
  EXPECT_EQ(scaleOf("GateNextButton"), (Vec3{0, 0, 1}));
  EXPECT_FALSE(door().opened()) << "the gate leaves the doors alone";
  EXPECT_EQ(runningTweens(), 0u);
}

TEST_F(ShopEntranceTest, TheSignsLeadToTheParkAndHome) {
  tapAt(at("HomeSign"));
  EXPECT_EQ(lastLoadAsked(), "1.MainScene") << "home is the first scene of the build list";
  open("4.ShopFront");
  slideToTheEntrance();
  tapAt(at("ParkSign"));
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneName(), "3.Park");
}

}  // namespace
}  // namespace game::scenario_test
