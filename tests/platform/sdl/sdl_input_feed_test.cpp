/*
 * Feeds hand-made SDL events to SdlInputFeed and checks what the engine's input reports after a
 * step. The feed needs a window layout first, since it uses it to turn window positions into game
 * pixels counted from the bottom-left. Most tests go through frame(), which begins an input frame,
 * hands over the events and steps the world; the cancelling tests call cancelAll between those
 * same steps. The feed and the world live through a whole test, so fingers, buttons and keys stay
 * down from one frame to the next.
 */
#include "platform/sdl/sdl_input_feed.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace platform {
namespace {

constexpr float kGameAspect = 1.6f;
constexpr SDL_TouchID kScreen = 3;

// The position is a fraction of the window, and may pass 1 when a finger leaves it. SDL_Event is a
// union, so only the member that matches the type is filled, and fields not named here are zero.
SDL_Event finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
  SDL_Event e{};
  e.tfinger = {.type = type, .touchId = kScreen, .fingerId = id, .x = nx, .y = ny};
  return e;
}

// The position is in window points, not pixels. The value of which tells a real mouse from
// SDL_TOUCH_MOUSEID, the mouse SDL makes up from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.button = {.type = type, .which = which, .button = button, .x = x, .y = y};
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.key = {.type = type, .repeat = Uint8(repeat ? 1 : 0), .keysym = {.sym = sym}};
  return e;
}

// A square 1000 x 1000 window: the 16:10 game sits between bars, from pixel row 187 to 812.
class SdlInputFeedTest : public ::testing::Test {
 protected:
  void SetUp() override { feed.setLayout(layout(1000, 1000, 1000, 1000)); }

  // Points and pixels are given apart because they differ on high-density displays. The game area
  // is worked out in pixels: 1000 / 1.6 = 625 rows, starting at row 187.
  static WindowLayout layout(int pointsW, int pointsH, int pixelsW, int pixelsH) {
    WindowLayout l;
    l.windowWidth = pointsW;
    l.windowHeight = pointsH;
    l.pixelWidth = pixelsW;
    l.pixelHeight = pixelsH;
    l.area = Letterbox::fit(pixelsW, pixelsH, kGameAspect);
    return l;
  }
  // One frame of the window loop: new frame, the events, a step.
  void frame(std::initializer_list<SDL_Event> events) {
    input().beginFrame();
    // Whether the feed took the event is dropped here, so a test that needs the answer calls
    // handle() itself.
    for (const SDL_Event& e : events) feed.handle(e, input());
    world.step(1.0f / 60);
  }
  engine::Input& input() { return world.system<engine::Input>(); }
  void expectTouch(int index, int fingerId, engine::Vec2 at, engine::TouchPhase phase) {
    SCOPED_TRACE(::testing::Message() << "touch " << index);
    // Stops this helper before it reads a touch that is not there; the calling test still goes on.
    ASSERT_LT(index, input().touchCount());
    const engine::Touch& t = input().touch(index);
    EXPECT_EQ(t.fingerId, fingerId);
    EXPECT_FLOAT_EQ(t.position.x, at.x);
    EXPECT_FLOAT_EQ(t.position.y, at.y);
    EXPECT_EQ(t.phase, phase);
  }

  engine::World world;
  SdlInputFeed feed;
};

TEST_F(SdlInputFeedTest, FingersBecomeTouchesNumberedInTheOrderTheyWentDown) {
  frame({finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f)});
  ASSERT_EQ(input().touchCount(), 1);
  expectTouch(0, 0, {500, 312}, engine::TouchPhase::Began);
  EXPECT_TRUE(input().pointerDown());

  // Row 700 is 812 - 700 = 112 game pixels above the area's bottom edge.
  frame({finger(SDL_FINGERDOWN, 455, 0.25f, 0.7f)});
  ASSERT_EQ(input().touchCount(), 2);
  expectTouch(1, 1, {250, 112}, engine::TouchPhase::Began);

  frame({finger(SDL_FINGERUP, 901, 0.5f, 0.5f)});
  // A lifted finger stays in the list for the frame it ends in, and is gone in the next.
  expectTouch(0, 0, {500, 312}, engine::TouchPhase::Ended);
  frame({finger(SDL_FINGERDOWN, 777, 0.1f, 0.5f)});  // a new finger takes the free number 0
  ASSERT_EQ(input().touchCount(), 2);
  // A touch's place in the list is not its number: the older finger moves up to index 0 but keeps
  // number 1, while the new one comes after it with number 0.
  expectTouch(0, 1, {250, 112}, engine::TouchPhase::Stationary);
  expectTouch(1, 0, {100, 312}, engine::TouchPhase::Began);
}

// SDL can report one finger both as a touch and as a mouse press. Taking both would count the
// press twice.
TEST_F(SdlInputFeedTest, MouseEventsMadeUpFromFingersAreDropped) {
  frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
         mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(input().touchCount(), 1);
  EXPECT_FALSE(input().mouseButtonHeld(0));
}

TEST_F(SdlInputFeedTest, TheMouseIsThePrimaryPointer) {
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500)});
  EXPECT_TRUE(input().mouseButtonDown(0));
  EXPECT_TRUE(input().pointerDown());
  EXPECT_EQ(input().pointerPosition(), (engine::Vec2{500, 312}));
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 300, 0, SDL_BUTTON_RIGHT)});
  EXPECT_TRUE(input().mouseButtonDown(1)) << "SDL's right button is the engine's button 1";
  frame({mouseButton(SDL_MOUSEBUTTONUP, 600, 700)});
  EXPECT_TRUE(input().pointerUp());
  EXPECT_EQ(input().mousePosition(), (engine::Vec2{600, 112}));
}

TEST_F(SdlInputFeedTest, HighDensityWindowsScaleMousePointsToPixels) {
  // Each point is two pixels, so the mouse at (250, 250) is pixel (500, 500), which is game (500,
  // 312).
  feed.setLayout(layout(500, 500, 1000, 1000));
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 250, 250)});
  EXPECT_EQ(input().mousePosition(), (engine::Vec2{500, 312}));
  frame({finger(SDL_FINGERDOWN, 1, 0.25f, 0.7f)});  // fingers are fractions either way
  // The mouse button is still held and may have a place among the touches too, so the finger is
  // looked for at the end of the list.
  expectTouch(input().touchCount() - 1, 0, {250, 112}, engine::TouchPhase::Began);
}

TEST_F(SdlInputFeedTest, PressesOnTheBarsAreIgnoredAndDragsStayInTheGame) {
  // Rows 50 and 950 both lie outside the area's 187 to 812, so neither press starts anything.
  frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.05f), mouseButton(SDL_MOUSEBUTTONDOWN, 500, 950)});
  EXPECT_EQ(input().touchCount(), 0);
  EXPECT_FALSE(input().mouseButtonHeld(0));

  frame({finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)});
  frame({finger(SDL_FINGERMOTION, 2, 0.5f, 0.02f)});  // dragged onto the top bar
  // Row 20 would be game y 812 - 20 = 792, which is held at the top edge, 625.
  expectTouch(0, 0, {500, 625}, engine::TouchPhase::Moved);
  frame({finger(SDL_FINGERUP, 2, 1.2f, 0.98f)});  // released beyond the bottom-right
  // Both axes are held: x 1200 becomes 1000, and y 812 - 980 = -168 becomes 0.
  expectTouch(0, 0, {1000, 0}, engine::TouchPhase::Ended);
}

TEST_F(SdlInputFeedTest, EscapeIsTheBackKeyAndOtherKeysAreLeftToTheWindow) {
  engine::Input& in = input();
  in.beginFrame();
  // True means the feed used the key; false leaves it for the window to handle.
  EXPECT_TRUE(feed.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), in));
  EXPECT_FALSE(feed.handle(key(SDL_KEYDOWN, SDLK_F11), in));
  world.step(1.0f / 60);
  EXPECT_TRUE(in.backDown());
  frame({key(SDL_KEYDOWN, SDLK_ESCAPE, /*repeat=*/true)});
  EXPECT_FALSE(in.backDown()) << "a held key's repeats are not new presses";
  EXPECT_TRUE(in.backHeld());
  frame({key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_AC_BACK)});
  EXPECT_TRUE(in.keyDown(engine::KeyCode::Back));
}

TEST_F(SdlInputFeedTest, CancellingEndsEveryFingerStillDown) {
  frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f)});
  input().beginFrame();
  feed.cancelAll(input());
  world.step(1.0f / 60);
  // Cancelled touches are still listed for this one frame, so the game can see how they ended.
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().touch(0).phase, engine::TouchPhase::Canceled);
  EXPECT_EQ(input().touch(1).phase, engine::TouchPhase::Canceled);
  frame({finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});  // the late lift of a cancelled finger is ignored
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlInputFeedTest, CancellingReleasesTheMouseAndKeysWhereTheyWereLastSeen) {
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 300, 500), key(SDL_KEYDOWN, SDLK_ESCAPE)});
  // The move makes the last seen place differ from the press: game y is now 812 - 480 = 332, where
  // the press was at 312.
  SDL_Event motion{};
  motion.motion = {.type = SDL_MOUSEMOTION, .x = 340, .y = 480};
  frame({motion});
  ASSERT_TRUE(input().pointerHeld());
  input().beginFrame();
  feed.cancelAll(input());  // the release happens in another window: SDL never reports it
  world.step(1.0f / 60);
  EXPECT_TRUE(input().pointerUp());
  EXPECT_TRUE(input().mouseButtonUp(0));
  EXPECT_TRUE(input().keyUp(engine::KeyCode::Escape));
  ASSERT_EQ(input().touchCount(), 1) << "the mouse playing as a touch";
  // Unlike a cancelled finger, the mouse's touch ends as Ended, matching the button release
  // reported above.
  expectTouch(0, engine::Input::kMouseFingerId, {340, 332}, engine::TouchPhase::Ended);

  // Back in the window: a new press is a press, not a repeat of the lost one.
  frame({mouseButton(SDL_MOUSEBUTTONUP, 340, 480), key(SDL_KEYUP, SDLK_ESCAPE)});
  EXPECT_FALSE(input().pointerUp()) << "the late release is not seen twice";
  // This works only if cancelAll also cleared the feed's memory of what was held.
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 600, 500), key(SDL_KEYDOWN, SDLK_ESCAPE)});
  EXPECT_TRUE(input().pointerDown());
  EXPECT_TRUE(input().backDown());
}

}  // namespace
}  // namespace platform
