#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

// Marks a glass and names the juice machine it belongs to; the machine does the filling.
class JucieGlass : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "JucieGlass";
  static void describe(engine::TypeBuilder<JucieGlass>& t);

  engine::Ref<engine::GameObject> machine;
};

// Marks a vending machine's tap; the coin slot does the selling.
class VendingMachineTap : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "VendingMachineTap";
};

}  // namespace game
