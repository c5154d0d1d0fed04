#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

// A seat's safety bar: closed in front of whoever sits on the seat, flipped up out of the way
// while the seat is empty. Sits on the seat point.
class SeatBelt : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SeatBelt";
  static void describe(engine::TypeBuilder<SeatBelt>& t);

  static constexpr int kClosedOrder = 10;
  static constexpr int kOpenOrder = 0;

  engine::Ref<engine::GameObject> belt;

 protected:
  void update() override;
};

}  // namespace game
