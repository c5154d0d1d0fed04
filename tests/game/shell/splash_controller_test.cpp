/*
 * Runs the curtain through opening, closing and opening again on three screen shapes, and checks
 * at each stage whether touches reach what lies behind it. Each shape gets a new world with a
 * one-object scene written to a scratch folder. The loader must run before any other helper, since
 * it creates the world and finds the curtain that they use. Touches are fed through the real input
 * and event systems, so the result reflects the area the curtain covers and not just its own
 * flags.
 */
#include "game/shell/splash_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/asset_store.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "engine/setup/ui_setup.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_rect.h"
#include "game/register_types.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

// Simulated seconds per step, which makes 60 steps one second.
constexpr float kFrame = 1.0f / 60;

// The game's curtain, placed in a scene of its own as the rooms place it, on screens of
// several shapes.
class SplashControllerTest : public ::testing::Test {
 protected:
  // Can be called repeatedly: each call replaces the world, and the curtain pointer is read again
  // because the old one belonged to the world before.
  void load(int width, int height) {
    world_ = std::make_unique<engine::World>();
    engine::World& world = *world_;
    engine::registerEngineModules();
    registerAllTypes();
    engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
    engine::AssetStore::instance().setGeneratedRoot(PLAYTOWN_BINARY_DIR);
    // The build list and the scene file must be on disk before the scene manager is asked to load
    // the scene by name.
    content.write("build_list.json", R"(["Stage"])");
    content.write("scenes/Stage.json", R"({"scene": "Stage", "objects": [
      {"id": "curtain", "template": "templates/shell/splash_curtain.json"}]})");
    // The size is set before the interface is installed, so the interface is built for the shape
    // under test.
    engine::Screen::of(world).setSize(width, height);
    engine::installUiEnvironment(world);
    auto& scenes = world.system<engine::SceneManager>();
    scenes.setContentRoot(content.path());
    scenes.loadScene("Stage");
    // A step of zero length brings the scene in without using up any of the curtain's opening
    // time.
    world.step(0);
    ASSERT_EQ(scenes.activeSceneName(), "Stage");
    splash = SplashController::instance.get();
    ASSERT_NE(splash, nullptr);
  }
  void step() { world_->step(kFrame); }
  void run(float seconds) {
    // Rounds up to whole frames, so the simulated time is not cut short by a partial step.
    for (float t = 0; t < seconds; t += kFrame) step();
  }
  // Whether a finger put down at the pixel lands on the curtain (the interface takes it).
  bool caught(engine::Vec2 px) {
    engine::World& world = *world_;
    auto& input = world.system<engine::Input>();
    input.beginFrame();
    input.touchDown(0, px);
    world.step(kFrame);
    // Asked while the finger is still down, between the two steps. Each call therefore moves the
    // world on by two frames, and a round of four points takes eight.
    const bool over = world.system<engine::EventSystem>().isPointerOverGameObject();
    input.beginFrame();
    input.touchUp(0, px);
    world.step(kFrame);
    return over;
  }
  std::string state() { return splash->getComponent<engine::Animator>()->currentStateName(); }

  ScratchFolder content;
  std::unique_ptr<engine::World> world_;
  SplashController* splash = nullptr;
};

struct ScreenCase {
  int width, height;
};

TEST_F(SplashControllerTest, OpensAsTheSceneStartsAndClosesOverTheWholeScreenOfAnyShape) {
  for (const ScreenCase c :
       {ScreenCase{1280, 800}, ScreenCase{2400, 1080}, ScreenCase{1024, 768}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    load(c.width, c.height);
    const float w = float(c.width), h = float(c.height);
    // Two opposite corners, the centre, and a point by the bottom or top edge just left of the
    // middle. At 1280 by 800 the last one is (632, 2).
    const engine::Vec2 points[] = {{1, 1}, {w / 2, h / 2}, {w - 1, h - 1}, {w / 2 - 8, 2}};

    // After one frame the opening state has begun but the curtain is not yet open, so it must
    // still catch touches.
    step();
    EXPECT_EQ(state(), "curtain_open");
    EXPECT_FALSE(splash->isOpen());
    EXPECT_TRUE(caught({w / 2, h / 2})) << "shut as the scene starts";
    run(1);
    EXPECT_TRUE(splash->isOpen());
    for (engine::Vec2 p : points) EXPECT_FALSE(caught(p)) << "drawn back: " << p.x << "," << p.y;

    // Closing starts from a fully open curtain, and every point that let a touch through above
    // must now catch it.
    splash->CloseSplash();
    run(1);
    EXPECT_EQ(state(), "curtain_close");
    EXPECT_TRUE(splash->isClosed());
    for (engine::Vec2 p : points) EXPECT_TRUE(caught(p)) << "shut: " << p.x << "," << p.y;

    splash->OpenSplash();
    run(1.05f);
    EXPECT_TRUE(splash->isOpen());
    EXPECT_FALSE(caught({w / 2, h / 2}));
  }
}

}  // namespace
}  // namespace game
