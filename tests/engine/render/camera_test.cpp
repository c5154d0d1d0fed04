/*
 * Checks the mapping between screen pixels and world points for a view 10 units high, and how the
 * aspect, the main camera and the screen's starting values are chosen. makeCamera sizes the
 * world's Screen and adds a tagged camera, whose conversions the tests then read. Pixels per unit
 * are the screen height divided by 10, pixel (0, 0) is the lower left corner, and the z of a
 * screen point is its distance in front of the camera.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

using render_test::expectVecNear;

class CameraTest : public ::testing::Test {
 protected:
  // Can be called again in one test: it adds another object with the same name and tag and sets
  // the size of the same Screen again.
  Camera* makeCamera(int w, int h, Vec3 position = {0, 0, -10}) {
    Screen::of(world).setSize(w, h);
    GameObject* go = world.createObject("Main Camera");
    go->setTag("MainCamera");
    go->transform().setPosition(position);
    return go->addComponent<Camera>();
  }
  World world;
};

TEST_F(CameraTest, ConvertsLikeTheReferenceFullHdScreen) {
  Camera* cam = makeCamera(1920, 1080);
  EXPECT_NEAR(cam->halfWidth(), 8.8889f, 1e-4f);
  // At 108 pixels per unit, pixel 1440 lies (1440 - 960) / 108 = 4.4444 to the right of the camera
  // and pixel 270 lies 2.5 below it. Depth 0 is the camera's own plane at z = -10, depth 10 is z =
  // 0.
  struct {
    Vec3 screen, world;
  } toWorld[] = {{{0, 0, 0}, {-8.8889f, -5, -10}},
                 {{960, 540, 10}, {0, 0, 0}},
                 {{1440, 270, 0}, {4.4444f, -2.5f, -10}}};
  for (const auto& c : toWorld) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen);
    expectVecNear(c.world, cam->screenToWorldPoint(c.screen), 1e-4f, "world");
  }
  expectVecNear({1176, 648, 10}, cam->worldToScreenPoint({2, 1, 0}), 1e-3f, "screen");

  // Overrides the screen's 16:9, so the same right edge now maps to 5 * 4 / 3 = 6.6667.
  cam->setAspect(4.0f / 3);
  EXPECT_NEAR(cam->screenToWorldPoint({1920, 540, 0}).x, 6.6667f, 1e-4f);
}

TEST_F(CameraTest, RoundTripsOnAWideScreenFromAMovedCamera) {
  Camera* cam = makeCamera(1600, 900, {3.5f, -1, -10});
  const Vec3 points[] = {{0, 0, 0}, {1600, 900, 0}, {123.5f, 777, 10}, {800, 450, 3}};
  for (const Vec3& p : points) {
    SCOPED_TRACE(::testing::Message() << "screen " << p);
    expectVecNear(p, cam->worldToScreenPoint(cam->screenToWorldPoint(p)), 1e-3f, "round trip");
  }
  // The top-right corner sits half a view away from the camera on both axes.
  expectVecNear({3.5f + 5 * 16.0f / 9, 4, -10}, cam->screenToWorldPoint({1600, 900, 0}), 1e-4f,
                "corner");
}

TEST_F(CameraTest, PointsFarOffTheScreenOrNaNStillGiveFinitePoints) {
  Camera* cam = makeCamera(1280, 800, {2, 0, -10});  // 16 x 10 units
  const float kInf = std::numeric_limits<float>::infinity();
  // Pixel 0 is 8 units left of the camera and 5 below it, hence the - 8 and - 5 in the expected
  // points. Pixels further out than 1e7 are held at that limit, and NaN counts as 0 on all three
  // axes.
  struct Case {
    const char* label;
    Vec3 screen;
    Vec3 expected;  // 1e7 px is 62,500 units from the middle at 80 px per unit
  } cases[] = {
      {"far right", {3e38f, 400, 0}, {2 + 1e7f / 80 - 8, 0, -10}},
      {"far left and low", {-3e38f, -kInf, 0}, {2 - 1e7f / 80 - 8, -1e7f / 80 - 5, -10}},
      {"NaN is the corner", {std::nanf(""), std::nanf(""), std::nanf("")}, {2 - 8, -5, -10}},
  };
  for (const Case& c : cases) {
    Vec3 p = cam->screenToWorldPoint(c.screen);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.label;
    expectVecNear(c.expected, p, 1.0f, c.label);
    // An infinite point would make this difference infinite, or NaN if both ends were infinite.
    Vec3 difference = cam->screenToWorldPoint(c.screen) - cam->screenToWorldPoint({640, 400, 0});
    EXPECT_TRUE(std::isfinite(difference.x)) << c.label << ": a pan takes differences";
  }
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSetAndAgainAfterReset) {
  Camera* cam = makeCamera(1280, 800);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.6f);
  Screen::of(world).setSize(1920, 1080);
  EXPECT_FLOAT_EQ(cam->aspect(), 16.0f / 9);
  cam->setAspect(1.5f);
  // The resize must not win over the set aspect. Its own ratio of 1.0 shows only after
  // resetAspect.
  Screen::of(world).setSize(1000, 1000);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
  cam->resetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnTheFirstActiveTaggedObject) {
  EXPECT_EQ(Camera::main(world), nullptr);
  GameObject* untagged = world.createObject("other");
  untagged->addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), nullptr);

  Camera* first = makeCamera(1280, 800);
  Camera* second = makeCamera(1280, 800);
  EXPECT_EQ(Camera::main(world), first);
  // The search has to go past an inactive tagged object to the next one. It is still inactive when
  // the second camera is disabled, which leaves none.
  first->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(world), second);
  second->setEnabled(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(CameraTest, ScreenStartsAtTheReferenceSizeInLandscape) {
  const Screen& screen = Screen::of(world);
  EXPECT_EQ(screen.width(), 1280);
  EXPECT_EQ(screen.height(), 800);
  EXPECT_EQ(screen.orientation(), ScreenOrientation::LandscapeLeft);
  // The reference above was taken before this change and still shows it, so Screen::of has to
  // return the same object for the same world.
  Screen::of(world).setOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(screen.orientation(), ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace engine
