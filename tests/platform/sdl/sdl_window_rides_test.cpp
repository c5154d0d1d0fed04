// The ride selection and the horse carousel behind a real window on SDL's dummy video driver:
// mouse presses pushed into SDL's own queue, as a child's would come, choose the carousel, seat
// a character from the bar on a horse, start the ride, watch the horse move in the window, stop
// it where it stands and go back to the selection.
#include <gtest/gtest.h>

#include "game/characters/character_bar_controller.h"
#include "game/park/horse_ride.h"
#include "platform/sdl/sdl_window.h"
#include "tests/game/scenario/real_scene_rig.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/platform/sdl/window_mouse_support.h"

namespace platform {
namespace {

using engine::Vec2;
using engine::Vec3;

class SdlWindowRidesTest : public game::scenario_test::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    std::string error;
    window = sdl_test::openTestWindow(error);
    ASSERT_TRUE(window) << error;
    open("5.Swings");
    ASSERT_TRUE(window->runFrame(world));
  }

  void clickScreen(Vec2 px) {
    mouse().click(px);
    runFor(0.2f);
  }
  void click(Vec3 at) { clickScreen(screen(at)); }
  void mouseDrag(Vec3 from, Vec3 to) {
    mouse().moveTo(screen(from));
    mouse().press(screen(from));
    for (int i = 1; i <= 4; ++i) mouse().moveTo(screen(from + (to - from) * (float(i) / 4)));
    mouse().release(screen(to));
    runFor(0.5f);
  }
  std::string scene() { return world.system<engine::SceneManager>().activeSceneName(); }
  std::optional<sdl_test::PngPixels> shot() {
    sdl_test::TempFolder folder;
    std::string error;
    EXPECT_TRUE(window->saveScreenshot(world, folder / "window.png", error)) << error;
    return sdl_test::PngPixels::load(folder / "window.png");
  }
  sdl_test::Rgba pixel(const sdl_test::PngPixels& picture, Vec3 worldPoint) {
    Vec2 w = window->layout().area.gameToWindow(screen(worldPoint));
    return picture.at(int(w.x), int(w.y));
  }

  sdl_test::WindowMouse mouse() { return {*window, world}; }

  std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowRidesTest, TheCarouselIsChosenRiddenStoppedAndLeft) {
  click(at("HorseRide"));
  ASSERT_EQ(scene(), "9.HorseRide");
  runFor(1);  // the bar closes as the scene opens
  clickScreen({640, 62});
  runFor(1);  // the bar slides up
  ASSERT_TRUE(game::CharacterBarController::instance->isCharacterPanelOpen);
  mouseDrag(at("Leo") + Vec3{0, 0.35f, 0}, at("Seat1") + Vec3{0, 0.35f, 0});
  ASSERT_EQ(parentOf("Leo"), "Seat1");

  // The window before and during the ride: where Leo's body has been carried, the window
  // showed the fairground behind before.
  const Vec3 before = at("Horse1");
  const auto atRest = shot();
  ASSERT_TRUE(atRest);
  click(at("PlayButton"));
  runFor(1.5f);
  ASSERT_TRUE(window->runFrame(world));
  const Vec3 now = at("Horse1");
  EXPECT_GT(now.x, before.x + 1) << "off along the near side";
  EXPECT_EQ(parentOf("Leo"), "Seat1") << "riding along";
  const auto riding = shot();
  ASSERT_TRUE(riding);
  const Vec3 body = at("Leo") + Vec3{0, 0.8f, 0};
  EXPECT_FALSE(sdl_test::colorNear(pixel(*atRest, body), pixel(*riding, body), 12))
      << "Leo shows where the horse has carried him";

  click(at("StopButton"));
  const Vec3 stopped = at("Horse1");
  runFor(2);
  EXPECT_EQ(at("Horse1"), stopped) << "stopped where it stood";

  clickScreen({20 + 60, 800 - 20 - 60});  // the back button, top left
  EXPECT_EQ(scene(), "5.Swings");
}

}  // namespace
}  // namespace platform
