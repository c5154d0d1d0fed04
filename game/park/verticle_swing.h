#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace game {

// The drop tower. A tap on the start button closes the character bar, locks the way back and
// the button itself, and a second later the climb begins with its sound; the tower's animation
// hands everything back at its end (AnimationController). Every visit asks for a video advert.
class VerticleSwing : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "VerticleSwing";
  static void describe(engine::TypeBuilder<VerticleSwing>& t);

  static constexpr std::string_view kSoundObject = "verticalSound";
  static constexpr std::string_view kBackScene = "5.Swings";
  // The wait between the tap and the climb, while the bar slides away.
  static constexpr float kClimbDelaySeconds = 1;
  static constexpr float kCameraAspect = 1.5f;

  engine::Ref<engine::GameObject> backbtn;
  engine::Ref<engine::GameObject> btn;
  engine::Ref<engine::GameObject> seats;
  engine::Ref<engine::GameObject> CharacterBar;
  engine::Ref<engine::Sprite> green;
  engine::Ref<engine::Sprite> red;

  void backfun();
  void delayForBar();

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
