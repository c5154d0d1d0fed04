// The living room behind a real window on SDL's dummy video driver: the system sending the game
// to the background, or closing its window, saves the room, so that a game killed meanwhile
// comes back as the child left it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/sdl/sdl_window.h"
#include "tests/game/scenario/saved_scene_fixture.h"

namespace platform {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kFloorSpot{-5.5f, -3.9f};

class SdlWindowSavingTest : public game::scenario_test::SavedSceneTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.contentRoot = PLAYTOWN_SOURCE_DIR "/content";
    std::string error;
    window = SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    SavedSceneTest::SetUp();
    ASSERT_TRUE(window->runFrame(world));
    drag(at2("Teddy"), kFloorSpot);
  }
  void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  bool teddyOnTheFloorIn(const game::MyLevelData& record) {
    const size_t i = savedIndexOf("Teddy");
    return std::abs(record.arrayOfPositionsX[i] - kFloorSpot.x) < 1e-4f &&
           std::abs(record.arrayOfPositionsY[i] - kFloorSpot.y) < 1e-4f;
  }

  std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowSavingTest, GoingToTheBackgroundSavesTheRoomAndPlayGoesOn) {
  ASSERT_FALSE(engine::fileExists(file()));
  push(SDL_APP_WILLENTERBACKGROUND);
  ASSERT_TRUE(window->runFrame(world)) << "the window stays open";
  ASSERT_TRUE(saved());
  EXPECT_TRUE(teddyOnTheFloorIn(*saved()));
  drag(at2("Teddy"), at2("Sofa/SofaSeat/Point2"));
  EXPECT_EQ(parentOf("Teddy"), "Point2") << "the room plays on";
}

TEST_F(SdlWindowSavingTest, ClosingTheWindowSavesTheRoomForTheNextStart) {
  push(SDL_QUIT);
  window->run(world);
  EXPECT_TRUE(window->closing());
  ASSERT_TRUE(saved());
  EXPECT_TRUE(teddyOnTheFloorIn(*saved()));

  enter();
  waitForRestore();
  EXPECT_EQ(parentOf("Teddy"), "");
  EXPECT_NEAR(at("Teddy").x, kFloorSpot.x, 1e-4);
  EXPECT_NEAR(at("Teddy").y, kFloorSpot.y, 1e-4);
}

}  // namespace
}  // namespace platform
