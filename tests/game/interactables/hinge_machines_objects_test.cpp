/*
 * Drags a handle with a simulated finger and checks how a separate target point follows it and how
 * the handle turns toward an optional focus point. Each test creates the objects with handle(),
 * then builds the rig, installs pointer picking and settles before it sends the first press.
 */
#include "game/interactables/hinge_machines_objects.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "engine/setup/pointer_picking.h"
#include "tests/game/input/drag_scene_fixture.h"

namespace game::input_test {
namespace {

using engine::Vec3;

class HingeMachinesObjectsTest : public DragSceneTest {
 protected:
  // A handle (a 1-unit box at `handleAt`) driving a target point at `targetAt`, optionally
  // turning toward a focus point.
  HingeMachinesObjects* handle(Vec3 handleAt, Vec3 targetAt, const Vec3* focusAt = nullptr) {
    engine::World::BuildScope build(world);
    target = world.createObject("Target");
    target->transform().setPosition(targetAt);
    engine::GameObject* h = world.createObject("Handle");
    h->transform().setPosition(handleAt);
    addSprite(*h, 50);
    h->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
    auto* hinge = h->addComponent<HingeMachinesObjects>();
    hinge->IK_CCD = &target->transform();
    // Without a focus position the field keeps its default, which is the case where the handle
    // must not turn.
    if (focusAt) {
      engine::GameObject* focus = world.createObject("Focus");
      focus->transform().setPosition(*focusAt);
      hinge->focusPoint = &focus->transform();
    }
    return hinge;
  }
  float handleTurn() { return world.find("Handle")->transform().eulerAngles().z; }

  engine::GameObject* target = nullptr;
};

TEST_F(HingeMachinesObjectsTest, DraggingMovesTheTargetSoTheGrabPointStaysUnderTheFinger) {
  handle({-8, 0, 0}, {-9, -1, 0});
  buildRig();
  engine::installPointerPicking(world);
  settle();
  const float cameraX = cameraObject->transform().position().x;
  // Pressed 0.2 off the handle's centre on both axes, to tell two offsets apart. Measured from the
  // handle the offset is (1, 1), and the target ends at (-6.8, 0.2); measured from the finger it
  // would be (1.2, 1.2), ending at (-7, 0).
  down({-7.8f, 0.2f});
  EXPECT_TRUE(CameraController::stop);
  moveTo({-5.8f, 1.2f});
  // Handle minus target was (1, 1): the target follows the finger less that.
  EXPECT_NEAR(target->transform().position().x, -6.8f, 1e-3);
  EXPECT_NEAR(target->transform().position().y, 0.2f, 1e-3);
  EXPECT_EQ(target->transform().position().z, 0) << "stays in the scene, not at the camera";
  moveTo({-14, -4});
  EXPECT_NEAR(target->transform().position().x, -15, 1e-3);
  EXPECT_NEAR(target->transform().position().y, -5, 1e-3);
  EXPECT_FLOAT_EQ(cameraObject->transform().position().x, cameraX) << "no pan while held";
  up();
  EXPECT_FALSE(CameraController::stop);
  EXPECT_NEAR(handleTurn(), 0, 1e-3) << "no focus point: no turn";
}

TEST_F(HingeMachinesObjectsTest, HandleTurnsTowardItsFocusATenthOfFrameTimePerDragEvent) {
  const Vec3 focus{-8, 4, 0};  // straight above: 90 degrees
  handle({-8, 0, 0}, {-8, -1, 0}, &focus);
  buildRig();
  engine::installPointerPicking(world);
  settle();
  down({-8, 0});
  EXPECT_NEAR(handleTurn(), 0, 1e-3) << "a press is not a drag";
  float expected = 0;
  for (int i = 0; i < 3; ++i) {
    moveTo({-8, 0});  // held still: each frame is a drag event
    // Each drag event closes a share of the remaining angle, ten times the frame time, so the
    // steps shrink. With a frame of 0.02 s the angles would be 18, 32.4 and 43.92 degrees.
    expected += (90 - expected) * (10 * kFrame);
    EXPECT_NEAR(handleTurn(), expected, 1e-2) << "after drag event " << i + 1;
  }
  up();
  // Frames go on without drag events here, which shows that the turn depends on the drag and not
  // on time passing.
  runFor(0.5f);
  EXPECT_NEAR(handleTurn(), expected, 1e-2) << "stops turning when let go";
}

}  // namespace
}  // namespace game::input_test
