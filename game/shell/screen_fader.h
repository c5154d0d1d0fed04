#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace game {

// A picture over the whole screen, in front of everything, whose transparency fades. A new one
// starts opaque and clears; sceneLoaded(1) makes it cover the screen again. The fade moves on
// every overlay call, so a platform that calls the overlay twice a frame fades twice as fast.
class ScreenFader : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ScreenFader";
  static void describe(engine::TypeBuilder<ScreenFader>& t);

  static inline engine::Ref<ScreenFader> instance;
  engine::Ref<engine::Texture> FadingTexture;
  float FadingSpeed = 0.8f;  // alpha per second

  // -1 clears the screen, +1 covers it.
  void sceneLoaded(int direction) { FadingDirection = direction; }

  float alpha() const { return a; }
  int fadingDirection() const { return FadingDirection; }

  void onOverlay() override;

 protected:
  void awake() override { instance = this; }
  void onEnable() override;
  void onDisable() override;

 private:
  float a = 1;
  int Depth = -1000;  // in front of every other overlay drawing
  int FadingDirection = -1;
};

}  // namespace game
