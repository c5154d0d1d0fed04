/*
 * Turns a drag of the handle into movement of a chain's target point, and turns the handle toward
 * a focus point. The press stores the offset between handle and target, each drag event subtracts
 * it from the pointer's world position, and the release clears the static camera flag that the
 * press set.
 */
#include "game/interactables/hinge_machines_objects.h"

#include <cmath>

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"
#include "game/input/camera_controller.h"

namespace game {

void HingeMachinesObjects::describe(engine::TypeBuilder<HingeMachinesObjects>& t) {
  engine::fields(t)
      .field("IK_CCD", &HingeMachinesObjects::IK_CCD)
      .field("focusPoint", &HingeMachinesObjects::focusPoint);
}

void HingeMachinesObjects::onPointerDown() {
  CameraController::stop = true;
  // A handle at (3, 1) and a target at (2, 1) give (1, 0); a finger at (5, 2) then puts the target
  // at (4, 2).
  if (IK_CCD) offset = transform().position() - IK_CCD->position();
}

void HingeMachinesObjects::onPointerDrag() {
  engine::Camera* camera = engine::Camera::main(world());
  if (!IK_CCD || !camera) return;
  engine::Vec2 p = world().system<engine::Input>().pointerPosition();
  curScreenPoint = {p.x, p.y, 0};
  // The finger is taken at the scene's depth, as the offset was, so the target keeps its own
  // depth instead of jumping to the camera's.
  engine::Vec3 finger = camera->screenToWorldPoint(curScreenPoint);
  finger.z = 0;
  curPosition = finger - offset;
  IK_CCD->setPosition(curPosition);

  if (!focusPoint) return;
  engine::Vec3 d = focusPoint->position() - transform().position();
  float angle = std::atan2(d.y, d.x) * kDegreesPerRadian;
  // With a frame of 0.02 s this is 0.2, a fifth of the angle still left, so the turn slows as it
  // nears the focus direction.
  float fraction = world().time().deltaTime * kTurnRatePerSecond;
  transform().setRotation(
      engine::Quat::slerp(transform().rotation(), engine::Quat::rotationZ(angle), fraction));
}

void HingeMachinesObjects::onPointerUp() {
  CameraController::stop = false;
}

}  // namespace game
