/*
 * Checks how world points and screen points become pixels of the drawn picture, whose y grows
 * downward from the top. Each test builds a view with FrameView::fit from the picture's size and
 * the 1280 x 800 screen, then compares converted points with known ones through expectNear. The
 * cases cover a picture with bars, agreement with the engine's own camera, and a picture smaller
 * than the screen.
 */
#include "platform/sdl/frame_view.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace platform {
namespace {

engine::CameraView referenceCamera() {
  // orthographicSize is half the view's height, so this camera shows 10 units by 10 * 1.6 = 16,
  // with corners at (8, 5) and (-8, -5).
  engine::CameraView c;
  c.position = {0, 0, -10};
  c.orthographicSize = 5;
  c.aspect = 1.6f;
  return c;
}

void expectNear(engine::Vec2 expected, engine::Vec2 actual, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(FrameViewTest, WorldPointsLandInTheLetterboxedArea) {
  const FrameView view = FrameView::fit(1000, 1000, 1280, 800);  // area y 187..812
  struct Case {
    engine::Vec3 world;
    engine::Vec2 target;
    const char* what;
  } cases[] = {
      {{0, 0, 0}, {500, 499.5f}, "camera centre"},
      {{8, 5, 0}, {1000, 187}, "top-right of the view"},
      {{-8, -5, 0}, {0, 812}, "bottom-left of the view"},
      {{4, -2.5f, 3}, {750, 655.75f}, "depth does not matter"},
  };
  // For (4, -2.5), x is 500 + 500 * 4 / 8 = 750 and y is 499.5 + 312.5 * 2.5 / 5 = 655.75.
  for (const Case& c : cases)
    expectNear(c.target, worldToTarget(referenceCamera(), view, c.world), c.what);
}

TEST(FrameViewTest, MatchesTheCameraConversionWhenTheScreenIsTheArea) {
  engine::World world;
  engine::Screen::of(world).setSize(1280, 800);
  engine::GameObject* go = world.createObject("Main Camera");
  go->setTag("MainCamera");
  go->transform().setPosition({3, -1, -10});
  auto* camera = go->addComponent<engine::Camera>();
  engine::CameraView cv{
      go->transform().position(), camera->orthographicSize(), camera->aspect(), {}};

  const FrameView view = FrameView::fit(1280, 800, 1280, 800);
  for (engine::Vec3 p :
       {engine::Vec3{0, 0, 0}, engine::Vec3{3, -1, 0}, engine::Vec3{-4.2f, 2.7f, 0}}) {
    const engine::Vec3 screen = camera->worldToScreenPoint(p);
    SCOPED_TRACE(::testing::Message() << "world " << p);
    // Same x; y counted from the top instead of the bottom.
    expectNear({screen.x, 800 - screen.y}, worldToTarget(cv, view, p), "target");
  }
}

TEST(FrameViewTest, ScreenRectsScaleIntoASmallerPicture) {
  const FrameView view = FrameView::fit(640, 400, 1280, 800);
  expectNear({0.5f, 0.5f}, screenScale(view), "scale");
  expectNear({0, 400}, screenToTarget(view, {0, 0}), "bottom-left");
  expectNear({640, 0}, screenToTarget(view, {1280, 800}), "top-right");
  // 500 from the bottom is 300 from the top, and half of that is 150.
  expectNear({320, 150}, screenToTarget(view, {640, 500}), "inside");
}

}  // namespace
}  // namespace platform
