#include "game/input/camera_controller.h"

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

TEST_F(CameraControllerTest, NewSceneStartsWithThePanFree) {
  CameraController::stop = true;  // left set by a scene that ended mid-touch
  buildRig(40, 10, 1280, 800);
  settle();
  pan(-128);
  EXPECT_NEAR(cameraX(), 1.6f, 1e-3);
}

}  // namespace
}  // namespace game::input_test
