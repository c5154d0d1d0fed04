#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace platform {
namespace {

// A real SdlWindow on SDL's dummy video driver: no display, a software renderer, and events
// pushed into SDL's own queue so they come out of the same poll as a user's.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.width = 1000;
    options.height = 1000;
    std::string error;
    window = SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    engine::GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>()->setBackgroundColor({0, 1, 0, 1});
  }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  std::unique_ptr<SdlWindow> window;
  engine::World world;
};

TEST_F(SdlWindowTest, TheScreenIsTheLetterboxedGameArea) {
  ASSERT_TRUE(window->runFrame(world));
  EXPECT_EQ(engine::Screen::of(world).width(), 1000);
  EXPECT_EQ(engine::Screen::of(world).height(), 625);
  EXPECT_EQ(window->layout().area, (Letterbox{0, 187, 1000, 625}));
  EXPECT_EQ(world.time().frameCount, 1);
}

TEST_F(SdlWindowTest, EscapeReachesTheGameAsTheBackKey) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  push(key);
  ASSERT_TRUE(window->runFrame(world));
  EXPECT_TRUE(world.system<engine::Input>().backDown());
}

TEST_F(SdlWindowTest, QuittingEndsTheLoopBeforeAnotherStep) {
  ASSERT_TRUE(window->runFrame(world));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  window->run(world);  // returns because of the quit, not a limit
  EXPECT_TRUE(window->closing());
  EXPECT_EQ(world.time().frameCount, 1) << "no frame runs after the close";
}

TEST_F(SdlWindowTest, RunStopsWhenTheGameSaysSo) {
  int frames = 0;
  window->run(world, [&] { return frames++ < 3; });
  EXPECT_EQ(world.time().frameCount, 3);
  EXPECT_FALSE(window->closing());
}

TEST_F(SdlWindowTest, SavesWhatTheWindowShowsBarsIncluded) {
  ASSERT_TRUE(window->runFrame(world));
  sdl_test::TempFolder folder;
  std::string error;
  ASSERT_TRUE(window->saveScreenshot(world, folder / "window.png", error)) << error;
  auto shot = sdl_test::PngPixels::load(folder / "window.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1000);
  EXPECT_EQ(shot->height(), 1000);
  EXPECT_TRUE(sdl_test::colorNear({0, 0, 0, 255}, shot->at(500, 100))) << "top bar";
  EXPECT_TRUE(sdl_test::colorNear({0, 255, 0, 255}, shot->at(500, 500)))
      << "the camera's background";
}

}  // namespace
}  // namespace platform
