#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace game {

// A small ride that moves exactly while somebody sits on its seat: sits on the seat point and
// sets the ride's "IsPlaying" as the seat is taken and left.
class forTigerSwingAnimation : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "forTigerSwingAnimation";
  static void describe(engine::TypeBuilder<forTigerSwingAnimation>& t);

  static constexpr std::string_view kPlayingParameter = "IsPlaying";

  engine::Ref<engine::Animator> AnimationToTurnOn;

 protected:
  void update() override;

 private:
  bool isTurnedOn = false;
};

}  // namespace game
