#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace game {

// The title screen. The logo and the play button spring into place; a tap on play says "Let's
// play!", shows the loading panel and grows its bar, then shows an advert between scenes and
// opens build index 1. The back key opens the exit dialog (Yes quits, No closes it); the policy
// panel opens and closes with two buttons, and while it is open the menu ignores taps.
class MainMenu : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MainMenu";
  static void describe(engine::TypeBuilder<MainMenu>& t);

  // The title is laid out for a 3:2 view whatever the screen.
  static constexpr float kCameraAspect = 1.5f;
  static constexpr float kEntrySeconds = 1;
  static constexpr engine::Vec3 kLogoPlace{2.08f, 1.79f, 0};
  static constexpr engine::Vec3 kPlayPlace{-2.79f, -1.1f, 0};
  // The bar grows by one unit a second up to this width, so loading lasts about 3.5 s.
  static constexpr float kFullBarWidth = 3.5f;
  static constexpr int kNextSceneIndex = 1;

  engine::Ref<engine::GameObject> Logo;
  engine::Ref<engine::GameObject> playbtn;
  engine::Ref<engine::GameObject> Exit;
  engine::Ref<engine::GameObject> YesBtn;
  engine::Ref<engine::GameObject> NoBtn;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> fill;
  engine::Ref<engine::GameObject> policyPanal;

  void PolicyBtn();
  void PolicyOk();

  bool isLoading() const { return load; }
  bool isPolicyOpen() const { return isPolicy; }
  bool isExitOpen() const { return isExit; }

 protected:
  void start() override;
  void update() override;

 private:
  void setPlayTappable(bool on);
  void loadingStep();

  bool load = false;
  bool isPolicy = false;
  bool isExit = false;
};

}  // namespace game
