/*
 * Drives a real window frame by frame and checks what passes between SDL, the window and the game
 * world. Events go into SDL's queue, the next frame or the run loop polls them, and the tests then
 * read the world, the window's counters or a saved screenshot. One fixture uses a bare world with
 * a camera, the other a scene with an item to drag. Both open a square window of 1000 pixels, so
 * the game area has bars above and below it, and points must be converted from game to window
 * coordinates before they are pushed.
 */
#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/game/input/drag_scene_fixture.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace platform {
namespace {

// A real SdlWindow on SDL's dummy video driver: no display, a software renderer, and events
// pushed into SDL's own queue so they come out of the same poll as a user's.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video starts, so it must be set before the window opens;
    // the last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.width = 1000;
    options.height = 1000;
    std::string error;
    window = SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    engine::GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    // Pure green, so that a screenshot can tell the game area from the black bars.
    cam->addComponent<engine::Camera>()->setBackgroundColor({0, 1, 0, 1});
  }
  // SDL_PushEvent returns 1 only when the event was queued; 0 means it was filtered out and a
  // negative value is an error. A failed ASSERT leaves only this helper, and the test goes on.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  std::unique_ptr<SdlWindow> window;
  // Declared after the window, so the world is destroyed first, while the window is still open.
  engine::World world;
};

TEST_F(SdlWindowTest, TheScreenIsTheLetterboxedGameArea) {
  ASSERT_TRUE(window->runFrame(world));
  EXPECT_EQ(engine::Screen::of(world).width(), 1000);
  EXPECT_EQ(engine::Screen::of(world).height(), 625);
  // The full width of 1000 at a ratio of 1.6 gives a height of 625. The 375 pixels left over would
  // make bars of 187.5, and the top one is cut to 187.
  EXPECT_EQ(window->layout().area, (Letterbox{0, 187, 1000, 625}));
  EXPECT_EQ(world.time().frameCount, 1);
}

TEST_F(SdlWindowTest, EscapeReachesTheGameAsTheBackKey) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // Only the key symbol is filled in and the scancode stays zero, so the window has to recognise
  // the key by its symbol.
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
  // The callback is asked before each frame: it sees 0, 1 and 2 and agrees, then sees 3 and
  // refuses, which leaves exactly three frames.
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
  // Row 100 lies above the game area, which starts at row 187; row 500 lies inside it, as it ends
  // at row 812.
  EXPECT_TRUE(sdl_test::colorNear({0, 0, 0, 255}, shot->at(500, 100))) << "top bar";
  EXPECT_TRUE(sdl_test::colorNear({0, 255, 0, 255}, shot->at(500, 500)))
      << "the camera's background";
}

// A battery lasts longer when an idle window leaves its picture as it is: each kind of change
// must be drawn once, and the frames after it, showing the same, not at all, while the
// simulation keeps stepping.
TEST_F(SdlWindowTest, DrawsAFrameOnlyWhenWhatItShowsChanges) {
  engine::SpriteDef def;
  def.texturePath = "box.png";  // not there: the checker stands in, drawn like any picture
  def.textureWidth = def.textureHeight = 100;
  def.rect = {0, 0, 100, 100};
  engine::Sprite picture(def);
  engine::GameObject* box = world.createObject("box");
  auto* sprite = box->addComponent<engine::SpriteRenderer>();
  sprite->setSprite(&picture);
  engine::GameObject* canvas = world.createObject("canvas");
  canvas->addComponent<engine::Canvas>();
  auto* label = world.createObject("label", &canvas->transform())->addComponent<engine::Text>();
  label->text = "1";
  label->uiRect()->sizeDelta = {200, 40};
  engine::Camera* camera = world.findWithTag("MainCamera")->getComponent<engine::Camera>();
  ASSERT_TRUE(window->runFrame(world));
  ASSERT_EQ(window->framesPresented(), 1);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  // The rows run in order on the same objects and nothing is reset between them, so each must
  // differ from the state the row before left behind.
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"nothing", [] {}},
      {"an object moves",
       [&] {
         box->transform().setPosition({1, 0, 0});
       }},
      {"an object moves by a hair",
       [&] {
         box->transform().setPosition({1.001f, 0, 0});
       }},
      {"it moves in depth only",
       [&] {
         // Repeats x and y from the row before, so that depth alone differs; this row is expected
         // to present nothing.
         box->transform().setPosition({1.001f, 0, 3});
       }},
      {"its colour",
       [&] {
         sprite->setColor({1, 0, 0, 1});
       }},
      {"it is hidden", [&] { sprite->setEnabled(false); }},
      {"it is shown again", [&] { sprite->setEnabled(true); }},
      {"the camera pans",
       [&] {
         camera->transform().setPosition({0.5f, 0, -10});
       }},
      {"the background colour",
       [&] {
         camera->setBackgroundColor({0, 0, 1, 1});
       }},
      {"a text", [&] { label->text = "2"; }},
      {"the window is uncovered", [&] { push(exposed); }},
      {"a screenshot drew into the window",
       [&] {
         sdl_test::TempFolder folder;
         std::string error;
         EXPECT_TRUE(window->saveScreenshot(world, folder / "shot.png", error)) << error;
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const long presented = window->framesPresented();
    const long frames = world.time().frameCount;
    c.make();
    // The first frame may present the change; the second shows the same picture and must not. A
    // changed row therefore adds exactly 1, where redrawing every frame would add 2.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(window->runFrame(world));
    // The rows that present nothing are matched by their text, so rewording one there means
    // rewording it here.
    const bool same =
        std::string(c.what) == "nothing" || std::string(c.what) == "it moves in depth only";
    EXPECT_EQ(window->framesPresented() - presented, same ? 0 : 1);
    EXPECT_EQ(world.time().frameCount - frames, 2) << "the simulation steps every frame";
  }
}

// The building scenes' drag rig behind a real window: what the window feeds must reach the item
// mover as a child's finger would.
class SdlWindowDragTest : public game::input_test::DragSceneTest {
 protected:
  void SetUp() override {
    DragSceneTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.width = 1000;
    options.height = 1000;
    std::string error;
    window = SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
  }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // An SDL finger event at a world point, in fractions of the window as SDL gives them.
  SDL_Event fingerAt(Uint32 type, engine::Vec2 worldPoint) {
    engine::Vec2 w = window->layout().area.gameToWindow(toScreen(worldPoint));
    SDL_Event e{};
    // SDL gives finger positions from 0 to 1, so window pixels are divided by the size set in
    // SetUp: x = 500 becomes 0.5. A different window size needs a different divisor here.
    e.tfinger = {.type = type, .touchId = 1, .fingerId = 7, .x = w.x / 1000, .y = w.y / 1000};
    return e;
  }
  SDL_Event mouseAt(Uint32 type, engine::Vec2 worldPoint) {
    engine::Vec2 w = window->layout().area.gameToWindow(toScreen(worldPoint));
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
      e.motion = {.type = type, .x = int(w.x), .y = int(w.y)};
    } else {
      // Mouse positions are whole pixels, so the fraction is cut off. Motion and button events use
      // different members of SDL's event union, hence the two branches.
      e.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = int(w.x), .y = int(w.y)};
    }
    return e;
  }
  void frameWith(std::initializer_list<SDL_Event> events) {
    // All the events are queued before the single frame, so that one frame receives them together.
    for (SDL_Event e : events) push(e);
    ASSERT_TRUE(window->runFrame(world));
  }

  std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowDragTest, LosingFocusMidDragDropsTheItemWhereItWasLastSeen) {
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  for (const bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "finger");
    // Walks a copy of the root list, so destroying objects cannot disturb the loop. Each pass
    // starts from a cleared world.
    for (auto* root : std::vector<engine::Transform*>(world.roots()))
      world.destroy(&root->gameObject());
    world.step(kFrame);
    ground("floor", {0, -3.5f, 0}, {40, 2});
    game::PlacingObjectData* seat = area("seat", {-4, 1, 0}, {2, 1}, {{-4, 1.1f, 0}});
    game::Interactable* cup = item("cup", {0, -3, 0}, 1, 10);
    allow(*cup, *seat);
    buildRig();
    ASSERT_TRUE(window->runFrame(world));  // start-up, and the screen takes the window's size
    auto event = [&](Uint32 fingerType, Uint32 mouseType, engine::Vec2 at) {
      return mouse ? mouseAt(mouseType, at) : fingerAt(fingerType, at);
    };
    frameWith({event(SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN, {0, -3})});
    ASSERT_EQ(game::ItemMover::selectedItem.get(), &cup->gameObject());
    frameWith({event(SDL_FINGERMOTION, SDL_MOUSEMOTION, {-2, -1})});
    // The last position seen is (-4, 1), the seat's own position, just below its one point at (-4,
    // 1.1).
    frameWith({event(SDL_FINGERMOTION, SDL_MOUSEMOTION, {-4, 1})});
    // No finger-up or button-up is ever pushed, so the loss of focus alone has to end the drag.
    // Otherwise the static selection and camera stop checked below would stay set.
    frameWith({focusLost});  // the lift happens where the window cannot see it
    runFor(1);
    EXPECT_EQ(game::ItemMover::selectedItem.get(), nullptr);
    EXPECT_FALSE(game::CameraController::stop);
    // The cup must end as a child of the seat's point, which shows a real drop there and not
    // merely a cancelled drag.
    EXPECT_EQ(cup->transform().parent(), &seat->arrayOfPoints[0]->transform());
    EXPECT_NEAR(cup->transform().position().x, -4, 1e-4);
    EXPECT_NEAR(cup->transform().position().z, 0, 1e-4);
    EXPECT_EQ(layers(cup->gameObject()), std::vector<std::string>{"Default"});
  }
}

}  // namespace
}  // namespace platform
