#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace platform {

// Found by argument lookup, so gtest prints boxes too.
static std::ostream& operator<<(std::ostream& os, const Letterbox& b) {
  return os << "{x " << b.x << ", y " << b.y << ", " << b.width << "x" << b.height << "}";
}

namespace {

constexpr float kGameAspect = 16.0f / 10;

TEST(LetterboxTest, FitsTheLargestCentredAreaOfTheGameAspect) {
  struct Case {
    int windowWidth, windowHeight;
    Letterbox expected;
  } cases[] = {
      {1280, 800, {0, 0, 1280, 800}},     // the reference screen: no bars
      {1000, 1000, {0, 187, 1000, 625}},  // square: bars top (187) and bottom (188)
      {1920, 800, {320, 0, 1280, 800}},   // too wide: bars left and right
      {1366, 768, {68, 0, 1229, 768}},    // a 16:9 laptop: thin side bars, width rounded
      {800, 1280, {0, 390, 800, 500}},    // portrait
      {2560, 1600, {0, 0, 2560, 1600}},   // a double-density 16:10 display
      {0, 0, {0, 0, 0, 0}},               // minimised
      {1280, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Letterbox actual = Letterbox::fit(c.windowWidth, c.windowHeight, kGameAspect);
    EXPECT_EQ(actual, c.expected) << "window " << c.windowWidth << "x" << c.windowHeight
                                  << ": expected " << c.expected << ", got " << actual;
  }
}

TEST(LetterboxTest, MapsWindowPixelsToGamePixelsFromTheBottomLeftAndBack) {
  const Letterbox box = Letterbox::fit(1000, 1000, kGameAspect);  // area from y 187 to 812
  struct Case {
    engine::Vec2 window, game;
    bool inside;
  } cases[] = {
      {{0, 187}, {0, 625}, true},      // area's top-left corner
      {{1000, 812}, {1000, 0}, true},  // area's bottom-right corner
      {{500, 500}, {500, 312}, true},  // middle of the window
      {{250, 700}, {250, 112}, true},  {{500, 100}, {500, 712}, false},  // on the top bar
      {{500, 900}, {500, -88}, false},                                   // on the bottom bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "window (" << c.window.x << ", " << c.window.y << ")");
    const engine::Vec2 game = box.windowToGame(c.window);
    EXPECT_FLOAT_EQ(game.x, c.game.x);
    EXPECT_FLOAT_EQ(game.y, c.game.y);
    EXPECT_EQ(box.containsGamePoint(game), c.inside);
    const engine::Vec2 back = box.gameToWindow(game);
    EXPECT_FLOAT_EQ(back.x, c.window.x);
    EXPECT_FLOAT_EQ(back.y, c.window.y);
  }
}

TEST(LetterboxTest, SideBarsShiftOnlyTheHorizontalAxis) {
  const Letterbox box = Letterbox::fit(1920, 800, kGameAspect);
  EXPECT_EQ(box.windowToGame({320, 0}), (engine::Vec2{0, 800}));
  EXPECT_EQ(box.windowToGame({1600, 800}), (engine::Vec2{1280, 0}));
  EXPECT_FALSE(box.containsGamePoint(box.windowToGame({100, 400})));
}

TEST(LetterboxTest, FingersGoFromWindowFractionsToWindowPixels) {
  struct Case {
    float nx, ny;
    engine::Vec2 window;
  } cases[] = {{0, 0, {0, 0}}, {1, 1, {1000, 1000}}, {0.5f, 0.25f, {500, 250}}};
  for (const Case& c : cases) {
    EXPECT_EQ(fingerToWindow(c.nx, c.ny, 1000, 1000), c.window)
        << "finger (" << c.nx << ", " << c.ny << ")";
  }
  // A finger in the middle of a square window lands in the middle of the letterboxed game.
  const Letterbox box = Letterbox::fit(1000, 1000, kGameAspect);
  EXPECT_EQ(box.windowToGame(fingerToWindow(0.5f, 0.5f, 1000, 1000)), (engine::Vec2{500, 312}));
}

}  // namespace
}  // namespace platform
