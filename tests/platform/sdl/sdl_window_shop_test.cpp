// The shop's games behind a real window on SDL's dummy video driver: mouse presses pushed into
// SDL's own queue, as a child's would come, play the jigsaw to its end and back to the shop, and
// win a doll at the claw machine that then stands on the shop's shelf in the window.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/shell/game_manager.h"
#include "platform/sdl/sdl_window.h"
#include "tests/game/scenario/real_scene_rig.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/platform/sdl/window_mouse_support.h"

namespace platform {
namespace {

using engine::Vec2;
using engine::Vec3;

class SdlWindowShopTest : public game::scenario_test::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    saved_ = game::GameManager::Instance().DollToBeGenerated;
    game::GameManager::Instance().DollToBeGenerated.clear();
    std::string error;
    window = sdl_test::openTestWindow(error);
    ASSERT_TRUE(window) << error;
    open("10.Shop");
    ASSERT_TRUE(window->runFrame(world));
  }
  void TearDown() override { game::GameManager::Instance().DollToBeGenerated = saved_; }

  void click(Vec3 at) {
    mouse().click(screen(at));
    runFor(0.2f);
  }
  void mouseDrag(Vec3 from, Vec3 to) {
    mouse().moveTo(screen(from));
    mouse().press(screen(from));
    for (int i = 1; i <= 4; ++i) mouse().moveTo(screen(from + (to - from) * (float(i) / 4)));
    mouse().release(screen(to));
  }
  std::string scene() { return world.system<engine::SceneManager>().activeSceneName(); }
  sdl_test::Rgba pixelAt(Vec3 worldPoint) {
    sdl_test::TempFolder folder;
    std::string error;
    EXPECT_TRUE(window->saveScreenshot(world, folder / "window.png", error)) << error;
    auto shot = sdl_test::PngPixels::load(folder / "window.png");
    if (!shot) return {};
    Vec2 w = window->layout().area.gameToWindow(screen(worldPoint));
    return shot->at(int(w.x), int(w.y));
  }

  sdl_test::WindowMouse mouse() { return {*window, world}; }

  std::unique_ptr<SdlWindow> window;

 private:
  std::vector<engine::Ref<engine::Sprite>> saved_;
};

TEST_F(SdlWindowShopTest, TheJigsawPlayedToItsEndLeadsBackToTheShop) {
  click(at("JigsawSign"));
  ASSERT_EQ(scene(), "11.Jigsaw");
  ASSERT_TRUE(window->runFrame(world));
  for (int i = 1; i <= 6; ++i) {
    const std::string piece = "Piece" + std::to_string(i);
    mouseDrag(at(piece), at(piece + "Shadow") + Vec3{0.05f, 0.05f, 0});
    runFor(0.6f);
    if (i < 6) {
      EXPECT_TRUE(near(at(piece), at(piece + "Shadow"))) << piece;
    }
  }
  runFor(1);
  EXPECT_EQ(scene(), "10.Shop");
}

TEST_F(SdlWindowShopTest, ADollWonAtTheClawMachineStandsOnTheShopsShelf) {
  const Vec3 spot = at("ClawMachineSign/DollSpot");
  const sdl_test::Rgba empty = pixelAt(spot);
  click(at("ClawMachineSign"));
  ASSERT_EQ(scene(), "14.ClawMachine");
  runFor(1.5f);  // the dolls land
  // The joystick held to the right until the claw hangs over the puppy.
  const Vec3 knob = at("Joystick") + Vec3{0.25f, 1, 0};
  mouse().moveTo(screen(knob));
  mouse().press(screen(knob));
  for (int f = 0; f < 300 && at("Claw").x < at("Puppy").x - 0.03f; ++f)
    ASSERT_TRUE(window->runFrame(world));
  mouse().release(screen(knob));
  runFor(1.1f);
  click(at("GoButton"));
  for (int f = 0; f < 12 * 60 && scene() == "14.ClawMachine"; ++f) world.step(kFrame);
  ASSERT_EQ(scene(), "10.Shop") << "no doll was won";
  ASSERT_GE(game::GameManager::Instance().DollToBeGenerated.size(), 1u);
  ASSERT_TRUE(window->runFrame(world));
  EXPECT_FALSE(sdl_test::colorNear(empty, pixelAt(spot), 12))
      << "a doll stands where the wall showed";
}

}  // namespace
}  // namespace platform
