// The living room's characters behind a real window on SDL's dummy video driver: mouse
// presses pushed into SDL's own queue open the character bar with its button, pull a
// character out onto the sofa, put it back and close the bar again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/anim/animator.h"
#include "game/characters/character_bar_controller.h"
#include "platform/sdl/sdl_window.h"
#include "tests/game/scenario/building_scene_fixture.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace platform {
namespace {

using engine::Vec2;

class SdlWindowCharactersTest : public game::scenario_test::BuildingSceneTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.width = 1280;
    options.height = 800;
    options.contentRoot = PLAYTOWN_SOURCE_DIR "/content";
    std::string error;
    window = SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    load("6.1.BuildingScene", 16);
    ASSERT_TRUE(window->runFrame(world));
  }
  // A mouse event at a point of the game's screen, in pixels from its bottom-left.
  SDL_Event mouseAtScreen(Uint32 type, Vec2 px) {
    Vec2 w = window->layout().area.gameToWindow(px);
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
      e.motion = {.type = type, .x = int(w.x), .y = int(w.y)};
    } else {
      e.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = int(w.x), .y = int(w.y)};
    }
    return e;
  }
  void frameWith(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(window->runFrame(world));
  }
  void mouseDrag(Vec2 fromPx, Vec2 toPx) {
    frameWith(mouseAtScreen(SDL_MOUSEMOTION, fromPx));
    frameWith(mouseAtScreen(SDL_MOUSEBUTTONDOWN, fromPx));
    for (int i = 1; i <= 6; ++i) {
      frameWith(mouseAtScreen(SDL_MOUSEMOTION, fromPx + (toPx - fromPx) * (float(i) / 6)));
    }
    frameWith(mouseAtScreen(SDL_MOUSEBUTTONUP, toPx));
    run(1);  // the rest needs no drawing
  }
  void clickButton(Vec2 px) {
    frameWith(mouseAtScreen(SDL_MOUSEMOTION, px));
    frameWith(mouseAtScreen(SDL_MOUSEBUTTONDOWN, px));
    frameWith(mouseAtScreen(SDL_MOUSEBUTTONUP, px));
    run(1);
  }

  std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowCharactersTest, TheMouseOpensTheBarSeatsACharacterAndPutsItBack) {
  run(1);  // the bar closes as the room opens
  auto& bar = *game::CharacterBarController::instance;
  clickButton({640, 62});
  ASSERT_TRUE(bar.isCharacterPanelOpen) << "the button opened the bar";

  // Sam, third on the bar, onto the sofa's free right seat.
  engine::GameObject& sam = object("Main Camera/CharacterBar/StandingPoint3/Sam");
  const Vec2 grab = screen({sam.transform().position().x, sam.transform().position().y + 0.35f});
  const engine::Vec3 seat = at("Sofa/SofaSeat/Point3");
  mouseDrag(grab, screen({seat.x, seat.y + 0.35f}));
  EXPECT_EQ(parentOf("Sam"), "Point3");
  EXPECT_TRUE(object("Sam")
                  .transform()
                  .find("Upper/LeftArm_0/LeftArm_1/LeftArm_3/LeftHand")
                  ->gameObject()
                  .activeSelf());

  // Back onto the bar, then the bar closed with its button, which rode up with it.
  mouseDrag(screen({seat.x, seat.y + 0.35f}), {640, 80});
  ASSERT_NE(sam.transform().parent(), nullptr);
  EXPECT_EQ(sam.transform().parent()->gameObject().name(), "StandingPoint3")
      << "the free point nearest the finger";
  clickButton({640, 62 + bar.ButtonYPositionWithShowingPanel});
  EXPECT_FALSE(bar.isCharacterPanelOpen);
  expectNothingStuck();
}

}  // namespace
}  // namespace platform
