// The bedroom as a child plays it: the real scene file, touches through the input service,
// simulated time; what is asserted is what the child would see.
#include <gtest/gtest.h>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "game/input/main_script.h"
#include "game/register_types.h"
#include "tests/game/scenario/building_scene_opening.h"
#include "tests/support/finger.h"
#include "tests/support/real_content.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Both tests share one pattern: the room opens in SetUp, objects are looked up by path, a finger
// drags one of them between world points, and parents, positions and sorting orders are read
// afterwards. World points become screen points at the moment of the drag, so they follow the
// camera as it stands. This frame length drives both the opening and the settling after a drag.
constexpr float kFrame = 1.0f / 60;

class BedroomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::useRealContent(world);
    scenario_test::openBuildingScene(world, "6.2.BuildingScene", 17, kFrame);
  }

  engine::GameObject& object(const char* path) {
    engine::GameObject* o = world.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Vec3 at(const char* path) { return object(path).transform().position(); }
  // An object at the root of the scene gives an empty name, which is how the tests recognise one
  // that hangs on nothing.
  std::string parentOf(const char* path) {
    engine::Transform* p = object(path).transform().parent();
    return p ? p->gameObject().name() : "";
  }
  int orderOf(const char* path) {
    return object(path).getComponent<engine::SpriteRenderer>()->sortingOrder();
  }
  Vec2 screen(Vec3 w) {
    Vec3 s = engine::Camera::main(world)->worldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
  }
  void drag(Vec3 from, Vec3 to) {
    testing_support::Finger(world).drag(screen(from), screen(to), 6);
    // Sixty steps of 1/60 s give the drop one simulated second to settle before anything is read.
    for (int i = 0; i < 60; ++i) world.step(kFrame);
  }

  engine::World world;
};

TEST_F(BedroomTest, YoYoPutOnTheBedSitsOnItsNearestFreePointInFrontOfTheBed) {
  EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5);
  EXPECT_EQ(parentOf("Dino"), "Point3");
  Vec3 point = at("Bed/BedTop/Point1");
  // Let go about 0.22 units off the point, so the exact position below proves a snap.
  drag(at("YoYo"), point + Vec3{0.2f, 0.1f, 0});
  EXPECT_EQ(parentOf("YoYo"), "Point1");
  EXPECT_EQ(at("YoYo"), point);
  EXPECT_EQ(orderOf("YoYo"), orderOf("Bed") + 1);
}

TEST_F(BedroomTest, ClockTakenOffTheChairStandsOnTheFloorInFrontOfIt) {
  drag(at("AlarmClock"), {-4.5f, -4.2f, 0});
  EXPECT_EQ(parentOf("AlarmClock"), "");
  EXPECT_NEAR(at("AlarmClock").y, -4.2, 1e-3);
  EXPECT_GT(orderOf("AlarmClock"), orderOf("ChairLeft"));
}

}  // namespace
}  // namespace game
