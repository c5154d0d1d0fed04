/*
 * Works out which part of a rectangle an image covers and which part of its sprite appears there.
 * drawnShape() first fits the rectangle to the sprite's proportions, then cuts the fill out of
 * that smaller rectangle, so the order of the two steps matters. Sprite sizes come from the
 * world's UiEnvironment, and an unknown size skips the fitting.
 */
#include "engine/ui/image.h"

#include "engine/render/sprite.h"

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_environment.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Image::describe(TypeBuilder<Image>& t) {
  t.inherits<Graphic>();
  fields(t)
      .field("sprite", &Image::sprite)
      .field("type", &Image::type)
      .field("preserveAspect", &Image::preserveAspect)
      .heading("Fill")
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin, {.min = 0, .max = 1})
      .field("fillAmount", &Image::fillAmount_, {.min = 0, .max = 1});
}

void Image::setFillAmount(float amount) {
  fillAmount_ = amount >= 1 ? 1.0f : (amount > 0 ? amount : 0.0f);  // NaN fails both tests
}

void Image::setNativeSize() {
  const std::optional<Vec2> size = world().system<UiEnvironment>().spriteSize(sprite);
  UiRect* r = uiRect();
  if (!size || !r) return;
  r->anchorMax = r->anchorMin;
  r->sizeDelta = *size;
}

std::optional<Image::Shape> Image::drawnShape(const Rect& screenRect) const {
  Shape s{screenRect, {0, 0, 1, 1}};
  if (preserveAspect && type != ImageType::Sliced) {
    const std::optional<Vec2> size = world().system<UiEnvironment>().spriteSize(sprite);
    if (size && size->x > 0 && size->y > 0 && s.rect.width > 0 && s.rect.height > 0) {
      // Shrink one side to the sprite's proportions, keeping the pivot's place.
      const Vec2 pivot = uiRect() ? uiRect()->pivot : Vec2{0.5f, 0.5f};
      const float spriteRatio = size->x / size->y;
      // A 200x100 rectangle with a square sprite has ratio 2 against 1, so the width becomes 100;
      // a pivot of 0.5 moves x by 50, which keeps it centred.
      if (s.rect.width / s.rect.height > spriteRatio) {
        const float w = s.rect.height * spriteRatio;
        s.rect.x += (s.rect.width - w) * pivot.x;
        s.rect.width = w;
      } else {
        const float h = s.rect.width / spriteRatio;
        s.rect.y += (s.rect.height - h) * pivot.y;
        s.rect.height = h;
      }
    }
  }
  if (type == ImageType::Filled) {
    if (fillAmount_ <= 0) return std::nullopt;
    // Any origin other than 1 fills from the left or bottom.
    const bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
      // Rectangle and uv are cut by the same fraction, so the picture is uncovered, not squeezed.
      // Width 100 filled to 0.25 from the right gives width 25, x moved by 75, and uv from 0.75 to
      // 1.
      const float w = s.rect.width * fillAmount_;
      if (fromEnd) s.rect.x += s.rect.width - w;
      s.rect.width = w;
      s.uv = {fromEnd ? 1 - fillAmount_ : 0, 0, fillAmount_, 1};
    } else {
      const float h = s.rect.height * fillAmount_;
      if (fromEnd) s.rect.y += s.rect.height - h;
      s.rect.height = h;
      s.uv = {0, fromEnd ? 1 - fillAmount_ : 0, 1, fillAmount_};
    }
  }
  if (s.rect.width <= 0 || s.rect.height <= 0) return std::nullopt;
  return s;
}

}  // namespace engine
