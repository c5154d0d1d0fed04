#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace engine {

// Clips the drawing and the pointer hits of everything below its object to its object's
// rectangle: the viewport of a scroll view carries one so pages outside it neither show nor
// catch taps.
class UiMask : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiMask";
};

}  // namespace engine
