#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace game {

// Marks the selection scene; the chooser's pages, buttons and dialog do the work.
class SelectionScene : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SelectionScene";
};

}  // namespace game
