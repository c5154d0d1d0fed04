#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace game {

// Sits on a ride's animated object (the boat, the drop tower's seats, the coaster's train) and
// does what the ride's animation asks at its key frames: move the camera with the tower, swap
// the tower's sounds, and hand the ride back to the child when the animation is done.
class AnimationController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "AnimationController";
  static void describe(engine::TypeBuilder<AnimationController>& t);

  static constexpr std::string_view kBackButton = "backbtn";
  static constexpr std::string_view kTowerStart = "start";
  static constexpr std::string_view kCoasterStart = "btn";
  static constexpr std::string_view kRideHolder = "ticketScene";
  static constexpr std::string_view kClimbSound = "verticalSound";
  static constexpr std::string_view kDropSound = "Dropping";
  static constexpr std::string_view kCoasterSound = "rollerCoasterSound";
  // Where the camera looks while the tower's seats are up high.
  static constexpr float kTowerTopY = 6.6f;

  void VerticalRoasterUp();
  void VerticalRoasterDown();
  void VerticalSoundOFF();
  void VerticalAnimComplete();
  void BoatEnd();
  void RollerCosterCurveEnd();

 protected:
  void start() override;

 private:
  engine::Ref<engine::Camera> myCamera;
};

}  // namespace game
