#include "game/input/camera_controller.h"

#include <cmath>
#include <limits>

#include "game/input/item_mover.h"
#include "tests/game/input/drag_scene_fixture.h"

namespace game::input_test {
namespace {

class CameraControllerTest : public DragSceneTest {
 protected:
  float cameraX() const { return cameraObject->transform().position().x; }
  void pan(float screenDx) {
    finger(0).drag({960, 540}, {960 + screenDx, 540}, 5);
    runFor(0.1f);
  }
};

TEST_F(CameraControllerTest, LimitsFitAFortyUnitBackgroundOnAWideScreen) {
  buildRig(40, 10, 1920, 1080);  // half view 5 x 16/9 = 8.89
  settle();
  auto* pan = cameraObject->getComponent<CameraController>();
  EXPECT_NEAR(pan->minimum_CameraX, -11.111f, 1e-3);
  EXPECT_NEAR(pan->maximum_CameraX, 11.111f, 1e-3);

  this->pan(-4000);  // dragging left moves the camera right, up to its limit
  EXPECT_NEAR(cameraX(), 11.111f, 1e-3);
  EXPECT_FLOAT_EQ(cameraObject->transform().position().z, -10);
  this->pan(4000);
  EXPECT_NEAR(cameraX(), -11.111f, 1e-3);
}

TEST_F(CameraControllerTest, SceneFollowsTheFinger) {
  buildRig(40, 10, 1280, 800);
  settle();
  pan(-128);  // a tenth of the screen: 1.6 units
  EXPECT_NEAR(cameraX(), 1.6f, 1e-3);
}

TEST_F(CameraControllerTest, NarrowBackgroundPutsTheCameraOnALimit) {
  buildRig(10, 10, 1280, 800);  // narrower than the 16-unit view
  settle();
  auto* c = cameraObject->getComponent<CameraController>();
  EXPECT_GT(c->minimum_CameraX, c->maximum_CameraX);
  pan(300);  // moves the camera left, below the minimum
  EXPECT_NEAR(cameraX(), c->minimum_CameraX, 1e-4);
  pan(-600);  // right: not below the minimum, but above the maximum
  EXPECT_NEAR(cameraX(), c->maximum_CameraX, 1e-4);
}

TEST_F(CameraControllerTest, CarryingAnItemHoldsThePanUntilANewPress) {
  Interactable* ball = item("ball", {0, 0, 0}, 1, 10);
  buildRig(40, 10, 1280, 800);
  settle();
  down({0, 0});  // picks the ball: the pan is held
  moveTo({-4, 0});
  moveTo({-6, 0});
  EXPECT_FLOAT_EQ(cameraX(), 0);
  EXPECT_NEAR(ball->transform().position().x, -6, 1e-3);
  up();
  runFor(0.2f);
  pan(-128);
  EXPECT_NEAR(cameraX(), 1.6f, 1e-3);
}

// Scripts and broken drivers can send any float; the camera must stay where a child can use it.
TEST_F(CameraControllerTest, APointerFarOffTheScreenLeavesTheCameraFiniteAndUsable) {
  const float kHuge = 3e38f, kInf = std::numeric_limits<float>::infinity();
  Interactable* ball = item("ball", {0, 0, 0}, 1, 10);
  buildRig(40, 10, 1280, 800);
  settle();
  auto* pan = cameraObject->getComponent<CameraController>();
  struct Case {
    const char* label;
    float pressX, pointerX;  // pixels
    float expectedX;         // where the camera ends
  } cases[] = {
      {"far right", 100, kHuge, pan->minimum_CameraX},
      {"far left", 100, -kHuge, pan->maximum_CameraX},
      {"infinity", 100, kInf, pan->minimum_CameraX},
      {"minus infinity", 100, -kInf, pan->maximum_CameraX},
      // Both points beyond a float's reach: their difference was infinity minus infinity.
      {"pressed and moved far right", kHuge, kHuge, 0},
      {"NaN reads as the left edge", 100, std::nanf(""), 1.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    finger(0).down({c.pressX, 700});  // on the background, away from the ball
    finger(0).moveTo({c.pointerX, 400});
    finger(0).moveTo({c.pointerX, 400});
    ASSERT_TRUE(std::isfinite(cameraX()));
    EXPECT_NEAR(cameraX(), c.expectedX, 1e-3);
    finger(0).up();
    runFor(0.2f);
    EXPECT_NEAR(cameraX(), c.expectedX, 1e-3);
    EXPECT_FLOAT_EQ(cameraObject->transform().position().z, -10);

    // The room still works: back to the middle, and the ball can be picked up.
    this->pan(c.expectedX * 80);  // 80 px per unit on this screen
    EXPECT_NEAR(cameraX(), 0, 1e-3);
    down({0, 0});
    EXPECT_EQ(ItemMover::selectedItem, &ball->gameObject());
    up();
    runFor(1.0f);
    EXPECT_NEAR(ball->transform().position().x, 0, 1e-3) << "no floor: back to its start";
  }
}

TEST_F(CameraControllerTest, NewSceneStartsWithThePanFree) {
  CameraController::stop = true;  // left set by a scene that ended mid-touch
  buildRig(40, 10, 1280, 800);
  settle();
  pan(-128);
  EXPECT_NEAR(cameraX(), 1.6f, 1e-3);
}

TEST_F(CameraControllerTest, ASceneLeftMidTouchHandsOnNoHeldPan) {
  // The title, the selection and the park have no pan of their own to free the flag.
  buildRig(40, 10, 1280, 800);
  settle();
  CameraController::stop = true;  // a touch on a device, cut short by the back key
  world.destroy(cameraObject);
  world.step(kFrame);
  EXPECT_FALSE(CameraController::stop);
}

}  // namespace
}  // namespace game::input_test
