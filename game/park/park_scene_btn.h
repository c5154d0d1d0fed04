#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

// The shop front's two signs: one back to the park, one home to the title. Tap targets tested
// against their own box colliders.
class ParkScenebtn : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ParkScenebtn";
  static void describe(engine::TypeBuilder<ParkScenebtn>& t);

  static constexpr std::string_view kParkScene = "3.Park";
  static constexpr int kHomeBuildIndex = 0;
  // The shop front is drawn at this width to height, whatever the screen's shape.
  static constexpr float kCameraAspect = 1.5f;

  engine::Ref<engine::GameObject> Park;
  engine::Ref<engine::GameObject> home;

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
