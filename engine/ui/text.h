#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine {

// Where text sits inside its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A label. The font size is in canvas units, like the rectangle, so text scales with the canvas.
class Text : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "Text";
  static void describe(TypeBuilder<Text>& t);

  // Labels start dark grey rather than white so that a new one is readable on light panels.
  static constexpr Color kDefaultColor{0.196f, 0.196f, 0.196f, 1};

  Text() { color = kDefaultColor; }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
