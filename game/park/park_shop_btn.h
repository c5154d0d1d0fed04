#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

// The park's two signs: one to the ride selection, one to the shop. Tap targets tested against
// their own box colliders.
class ParkShopBtn : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ParkShopBtn";
  static void describe(engine::TypeBuilder<ParkShopBtn>& t);

  static constexpr std::string_view kRidesScene = "5.Swings";
  static constexpr std::string_view kShopScene = "10.Shop";

  engine::Ref<engine::GameObject> Park;
  engine::Ref<engine::GameObject> Shop;

 protected:
  void update() override;
};

}  // namespace game
