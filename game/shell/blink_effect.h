#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Makes its object's sprite twinkle: hidden and shown in turn, each for a random time of up
// to a second, for as long as the object lives.
class BlinkEffect : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BlinkEffect";
  static void describe(engine::TypeBuilder<BlinkEffect>& t);

  // Longest wait, hidden or shown.
  static constexpr float kMaxWaitSeconds = 1;

 protected:
  void start() override;

 private:
  void startBlinking();
  engine::Routine Blink();
  void show(float alpha);

  float time = 0;  // the current random wait
};

}  // namespace game
