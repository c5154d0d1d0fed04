#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace game {

// The maze's goal, on its trigger collider: the ball reaching it leads back to the shop.
// Anything else entering the goal is ignored.
class BallCollision : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BallCollision";
  static constexpr std::string_view kBallName = "ball";
  static constexpr std::string_view kShopScene = "10.Shop";

  void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
