#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace game {

// The boat ride: its start button is a toggle. Starting closes the character bar, locks the way
// back and keeps the riders on the first seat of each bench aboard; stopping frees the seats at
// once, while the way back opens only when the boat is home (the animation's BoatEnd).
class BoatScene : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BoatScene";
  static void describe(engine::TypeBuilder<BoatScene>& t);

  static constexpr std::string_view kSoundObject = "boatSound";
  static constexpr std::string_view kStartedParameter = "IsStarted";
  static constexpr std::string_view kBackScene = "5.Swings";

  engine::Ref<engine::GameObject> backbtnRef;
  engine::Ref<engine::GameObject> btn;
  engine::Ref<engine::GameObject> boat;
  engine::Ref<engine::GameObject> CharacterBtn;
  engine::Ref<engine::Sprite> green;
  engine::Ref<engine::Sprite> red;
  std::vector<engine::Ref<engine::GameObject>> placingAreaForBoat;

  void backBtn();
  bool running() const { return isOn; }

 protected:
  void update() override;

 private:
  void startBoat();
  void stopBoat();

  bool isOn = false;
};

}  // namespace game
