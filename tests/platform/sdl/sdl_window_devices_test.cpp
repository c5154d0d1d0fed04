// The living room's devices behind a real window on SDL's dummy video driver: mouse presses
// pushed into SDL's own queue must open the fridge, light the lamp and take a cookie out of the
// jar as a child's would, and the window must show it.
#include <gtest/gtest.h>

#include "game/interactables/locker_object.h"
#include "platform/sdl/sdl_window.h"
#include "tests/game/scenario/building_scene_fixture.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/platform/sdl/window_mouse_support.h"

namespace platform {
namespace {

using engine::Vec2;

class SdlWindowDevicesTest : public game::scenario_test::BuildingSceneTest {
 protected:
  void SetUp() override {
    std::string error;
    window = sdl_test::openTestWindow(error);
    ASSERT_TRUE(window) << error;
    load("6.1.BuildingScene", 16);
    ASSERT_TRUE(window->runFrame(world));
  }
  void click(Vec2 at) {
    mouse().click(screen(at));
    run(0.2f);
  }
  sdl_test::Rgba pixelAt(Vec2 worldPoint) {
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
};

TEST_F(SdlWindowDevicesTest, ClicksLightTheLampAndTakeACookieFromTheJar) {
  const Vec2 shade{-7, 0.5f};
  const sdl_test::Rgba unlit = pixelAt(shade);
  EXPECT_TRUE(sdl_test::colorNear({0xff, 0xb8, 0x4d, 255}, unlit, 6)) << "the orange shade";
  click({-7, 0});
  EXPECT_TRUE(object("FloorLamp/LitShade").activeSelf());
  EXPECT_TRUE(sdl_test::colorNear({0xff, 0xf1, 0x76, 255}, pixelAt(shade), 6)) << "lit yellow";

  mouse().moveTo(screen({-2.3f, 0.2f}));
  mouse().press(screen({-2.3f, 0.2f}));  // on the cookie jar
  ASSERT_NE(game::ItemMover::selectedItem.get(), nullptr);
  EXPECT_EQ(game::ItemMover::selectedItem->name(), "Cookie1");
  mouse().moveTo(screen({-6, -1}));
  mouse().moveTo(screen({-11.1f, -1.9f}));  // the sofa's free left seat
  mouse().release(screen({-11.1f, -1.9f}));
  run(1);
  EXPECT_EQ(object("Cookie1").transform().parent(), &object("Sofa/SofaSeat/Point1").transform());
  expectNothingStuck();
}

TEST_F(SdlWindowDevicesTest, AMouseDragSlidesToTheKitchenWhereAClickOpensTheFridge) {
  run(1);  // the character bar closes as the room opens, holding the pan still meanwhile
  for (int i = 0; i < 2; ++i) {
    const Vec2 from{cameraX() + 7.5f, 4.5f}, to{cameraX() - 7.5f, 4.5f};
    mouse().moveTo(screen(from));
    mouse().press(screen(from));
    mouse().moveTo(screen(to));
    mouse().release(screen(to));
    run(0.2f);
  }
  ASSERT_NEAR(cameraX(), 20, 0.01) << "the right end of the room";
  click({18, 0});
  EXPECT_EQ(component<game::LockerObject>("Fridge").CurrentState(), game::lockerState::open);
  EXPECT_TRUE(object("Cheese").activeInHierarchy());
  // The inside shows: the freezer's pale blue where the closed door's white was.
  EXPECT_TRUE(sdl_test::colorNear({0xdf, 0xf3, 0xfd, 255}, pixelAt({17.3f, 1.0f}), 6));
  expectNothingStuck();
}

// The room at rest is a still picture: once the character bar has closed nothing is drawn
// again until a child does something, and a lamp that lights is drawn, then rests again.
TEST_F(SdlWindowDevicesTest, TheRoomAtRestIsNotDrawnAgainUntilAClickChangesIt) {
  const auto presentsOver = [&](int frames) {
    const long before = window->framesPresented();
    for (int i = 0; i < frames; ++i) EXPECT_TRUE(window->runFrame(world));
    return window->framesPresented() - before;
  };
  run(1);
  presentsOver(1);
  EXPECT_EQ(presentsOver(20), 0);
  const long beforeClick = window->framesPresented();
  click({-7, 0});
  ASSERT_TRUE(object("FloorLamp/LitShade").activeSelf());
  EXPECT_GT(window->framesPresented() - beforeClick, 0) << "the lit lamp is drawn";
  EXPECT_EQ(presentsOver(20), 0) << "the lit room is still";
}

}  // namespace
}  // namespace platform
