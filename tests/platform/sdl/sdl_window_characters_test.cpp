// The living room's characters behind a real window on SDL's dummy video driver: mouse
// presses pushed into SDL's own queue open the character bar with its button, pull a
// character out onto the sofa, put it back and close the bar again.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/characters/character_bar_controller.h"
#include "platform/sdl/sdl_window.h"
#include "tests/game/scenario/building_scene_fixture.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/platform/sdl/window_mouse_support.h"

namespace platform {
namespace {

using engine::Vec2;

class SdlWindowCharactersTest : public game::scenario_test::BuildingSceneTest {
 protected:
  void SetUp() override {
    std::string error;
    window = sdl_test::openTestWindow(error);
    ASSERT_TRUE(window) << error;
    load("6.1.BuildingScene", 16);
    ASSERT_TRUE(window->runFrame(world));
  }
  sdl_test::WindowMouse mouse() { return {*window, world}; }
  void mouseDrag(Vec2 fromPx, Vec2 toPx) {
    mouse().drag(fromPx, toPx, 6);
    run(1);  // the rest needs no drawing
  }
  void clickButton(Vec2 px) {
    mouse().click(px);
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
