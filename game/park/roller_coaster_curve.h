#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"

namespace game {

// The roller coaster. A tap on the start button sends the train round its track and the camera
// along after it (to x 7.95 in 11 s, then straight back home); the riders stay aboard and the
// way back stays locked until the train's animation ends the ride (AnimationController).
class rollerCoasterCurve : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "rollerCoasterCurve";
  static void describe(engine::TypeBuilder<rollerCoasterCurve>& t);

  static constexpr std::string_view kSoundObject = "rollerCoasterSound";
  static constexpr std::string_view kBackScene = "5.Swings";
  static constexpr float kCameraAspect = 1.5f;
  static constexpr float kCameraEndX = 7.95f;
  static constexpr float kCameraFollowSeconds = 11;

  engine::Ref<engine::GameObject> backbtn;
  engine::Ref<engine::GameObject> btn;
  // The train: its children are the cars, a car's children its seat areas.
  engine::Ref<engine::GameObject> seats;
  engine::Ref<engine::GameObject> CharacterBar;
  engine::Ref<engine::Sprite> green;
  engine::Ref<engine::Sprite> red;

  void backfun();

 protected:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::Camera> myCamera;
};

namespace rides {
// Every seat area (a child with a polygon collider) of every car of the train, all its seats.
void setTrainSeatsOpen(engine::GameObject& train, bool open);
}  // namespace rides

}  // namespace game
