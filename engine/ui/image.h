#pragma once

#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/ui/graphic.h"

namespace engine {

class Sprite;

enum class ImageType {
  Simple,  // the sprite stretched over the rectangle
  Sliced,  // corners keep their size, edges and middle stretch (the drawing side slices)
  Filled,  // only the part given by fillAmount shows, for bars
};

enum class FillMethod { Horizontal, Vertical };

// A sprite, or a plain colour when it has none, drawn over its object's rectangle. Filled images
// show fillAmount of the picture from the fill origin (0: left or bottom, 1: right or top).
class Image : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "Image";
  static void describe(TypeBuilder<Image>& t);

  // Held as a reference only: this module does not know sprites, see UiEnvironment.
  Ref<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;

  float fillAmount() const { return fillAmount_; }
  // Kept within [0, 1]; anything that is not a number counts as 0.
  void setFillAmount(float amount);

  bool hasSprite() const { return sprite.block() && sprite.block()->object; }
  // Resizes the rectangle to the sprite's natural size, with both anchors at anchorMin; nothing
  // when the size is unknown.
  void setNativeSize();

  // What is drawn inside `screenRect`: the covered part of it and the part of the picture shown
  // there (fractions of the sprite, 0..1 from its bottom-left), after preserveAspect and fill.
  struct Shape {
    Rect rect;
    Rect uv{0, 0, 1, 1};
  };
  std::optional<Shape> drawnShape(const Rect& screenRect) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
