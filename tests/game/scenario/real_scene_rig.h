#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "engine/setup/pointer_picking.h"
#include "engine/setup/ui_setup.h"
#include "engine/tween/tween_manager.h"
#include "game/register_types.h"
#include "tests/support/finger.h"
#include "tests/support/real_content.h"

namespace game::scenario_test {

using engine::Vec2;
using engine::Vec3;

// A world that runs a real scene of content/ as the game does (every type registered, pointer
// events on colliders, the user interface laid out on a 1280 x 800 screen), with a finger
// driven through the input service and simulated time.
class RealSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = testing_support::Finger::kFrame;

  void SetUp() override {
    testing_support::useRealContent(world);
    engine::installPointerPicking(world);
    engine::installUiEnvironment(world);
    world.system<engine::SceneManager>().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  }

  // Loads the scene and runs its first frame.
  void open(const std::string& name) {
    auto& scenes = world.system<engine::SceneManager>();
    scenes.loadScene(name);
    world.step(0);
    ASSERT_EQ(scenes.activeSceneName(), name);
    world.step(kFrame);
  }

  engine::GameObject& object(const std::string& path) {
    engine::GameObject* o = world.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Vec3 at(const std::string& path) { return object(path).transform().position(); }
  std::string parentOf(const std::string& path) {
    engine::Transform* p = object(path).transform().parent();
    return p ? p->gameObject().name() : "";
  }
  std::string spriteOf(const std::string& path) {
    return object(path).getComponent<engine::SpriteRenderer>()->sprite()->name();
  }
  std::string layerOf(const std::string& path) {
    return object(path).getComponent<engine::SpriteRenderer>()->sortingLayerName();
  }
  int orderOf(const std::string& path) {
    return object(path).getComponent<engine::SpriteRenderer>()->sortingOrder();
  }

  Vec2 screen(Vec3 w) {
    Vec3 s = engine::Camera::main(world)->worldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
  }
  void runFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
  }
  // A finger drag between world points, then time for every tween to finish.
  void drag(Vec3 from, Vec3 to) {
    finger.drag(screen(from), screen(to), 6);
    runFor(1.2f);
  }
  void dragScreen(Vec2 from, Vec2 to) {
    finger.drag(from, to, 6);
    runFor(1.2f);
  }
  void tap(Vec2 px) {
    finger.down(px);
    finger.up();
    runFor(1.0f);
  }
  size_t runningTweens() { return world.system<engine::TweenManager>().activeCount(); }
  static ::testing::AssertionResult near(const Vec3& actual, const Vec3& expected) {
    if (Vec3::distance(actual, expected) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << actual << ", expected " << expected;
  }

  engine::World world;
  testing_support::Finger finger{world};
};

}  // namespace game::scenario_test
