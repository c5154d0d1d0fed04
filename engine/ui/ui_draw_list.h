#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

class Sprite;
class World;

// One thing the window draws for the user interface, in screen pixels from the bottom-left.
struct UiDrawItem {
  enum class Kind { Image, Text };

  Kind kind = Kind::Image;
  std::string objectName;  // for tests and debugging
  Rect rect;
  Color color;  // the graphic's colour times its button's tint
  // Images: the sprite (none draws a plain rectangle of `color`), how it is drawn, and which
  // part of it shows (fractions of the sprite, 0..1 from its bottom-left).
  Ref<Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  Rect uv{0, 0, 1, 1};
  // Texts.
  std::string text;
  float fontSize = 0;  // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Draw only inside this rectangle (masks above the item).
  std::optional<Rect> clip;
};

// The user interface of a frame, back to front.
struct UiDrawList {
  std::vector<UiDrawItem> items;
};

// Collects every visible image and text of the enabled root canvases, in draw order. Fully
// transparent, empty or fully clipped items are left out. Reuses `out`'s storage.
void buildUiDrawList(World& world, UiDrawList& out);
UiDrawList buildUiDrawList(World& world);

}  // namespace engine
