/*
 * Answers the key frames of three ride animations. The tower's calls move the camera, swap the
 * climb sound for the drop sound and finally reset the ride; the boat's and the coaster's calls
 * come at the end of their runs. Each ending unlocks the back button, and the tower and the
 * coaster also make their start button tappable again.
 */
#include "game/park/animation_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/input/camera_controller.h"
#include "game/park/ride_controls.h"
#include "game/park/roller_coaster_curve.h"
#include "game/park/verticle_swing.h"

namespace game {

// Key frames reach the methods by these strings, so a string has to change together with the
// animations that use it.
void AnimationController::describe(engine::TypeBuilder<AnimationController>& t) {
  t.method("VerticalRoasterUp", &AnimationController::VerticalRoasterUp)
      .method("VerticalRoasterDown", &AnimationController::VerticalRoasterDown)
      .method("VerticalSoundOFF", &AnimationController::VerticalSoundOFF)
      .method("VerticalAnimComplete", &AnimationController::VerticalAnimComplete)
      .method("BoatEnd", &AnimationController::BoatEnd)
      .method("RollerCosterCurveEnd", &AnimationController::RollerCosterCurveEnd);
}

void AnimationController::start() {
  // Looked up once; with no main camera the two camera moves do nothing.
  myCamera = engine::Camera::main(world());
}

void AnimationController::VerticalRoasterUp() {
  if (myCamera) myCamera->transform().setPosition({0, kTowerTopY, CameraController::kCameraDepth});
}

void AnimationController::VerticalRoasterDown() {
  if (myCamera) myCamera->transform().setPosition({0, 0, CameraController::kCameraDepth});
}

void AnimationController::VerticalSoundOFF() {
  rides::stopRideSound(world(), kClimbSound);
  rides::playRideSound(world(), kDropSound);
}

namespace {
template <class Ride>
Ride* rideOnHolder(engine::World& world) {
  // Gives null when the holder or its ride component is absent; the start button then becomes
  // tappable but keeps its present picture.
  engine::GameObject* holder = world.find(AnimationController::kRideHolder);
  return holder ? holder->getComponent<Ride>() : nullptr;
}
}  // namespace

void AnimationController::VerticalAnimComplete() {
  rides::setBackLocked(world().find(kBackButton), false);
  rides::stopRideSound(world(), kDropSound);
  if (auto* animator = getComponent<engine::Animator>()) {
    // The animator is switched off and its first pose put back, so the next ride begins from the
    // bottom.
    animator->setEnabled(false);
    animator->resetToFirstPose();
  }
  engine::GameObject* start = world().find(kTowerStart);
  rides::setTappable(start, true);
  if (auto* tower = rideOnHolder<VerticleSwing>(world())) rides::showOnButton(start, tower->green);
}

// The boat's seats and button are already handled when it is stopped, so only the way back is left
// to open.
void AnimationController::BoatEnd() {
  rides::setBackLocked(world().find(kBackButton), false);
}

void AnimationController::RollerCosterCurveEnd() {
  rides::stopRideSound(world(), kCoasterSound);
  rides::setBackLocked(world().find(kBackButton), false);
  // Unlike the tower, the train gets no pose reset here.
  if (auto* animator = getComponent<engine::Animator>()) animator->setEnabled(false);
  engine::GameObject* start = world().find(kCoasterStart);
  rides::setTappable(start, true);
  // This component sits on the train, so its own object is the one whose seats reopen.
  rides::setTrainSeatsOpen(gameObject(), true);
  if (auto* coaster = rideOnHolder<rollerCoasterCurve>(world())) {
    rides::showOnButton(start, coaster->green);
  }
}

}  // namespace game
