#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode {
  Simple = 0,  // the sprite at its own size
  Sliced = 1,  // at the renderer's drawn size, borders kept (nine-slice)
};

// Draws a sprite on its object, tinted, optionally mirrored.
class SpriteRenderer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";
  static void describe(TypeBuilder<SpriteRenderer>& t);

  Sprite* sprite() const { return sprite_.get(); }
  // Giving a sprite to a renderer that had none also sets the drawn size to the sprite's size.
  void setSprite(Ref<Sprite> sprite);
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void setDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
  // The drawn size in local units, used in sliced mode.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size) { size_ = size; }

  // What it covers in local units: the sprite's size in simple mode, the drawn size in sliced.
  Vec2 drawnSize() const;
  // The box of the picture on the object, before the object's transform.
  Bounds localBounds() const;
  Bounds bounds() const override;
  void appendTo(DrawList& list, uint64_t sequence) const override;

 protected:
  void awake() override;
  bool hasContent() const override { return sprite_.get() != nullptr; }

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vec2 size_;
};

}  // namespace engine
