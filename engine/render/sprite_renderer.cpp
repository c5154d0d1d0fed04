/*
 * Works out what a sprite covers and queues it for drawing. The fields described for the scene
 * file are filled before use, and awake() or setSprite() then settles a missing drawn size.
 * drawnSize() picks between that size and the sprite's own by draw mode; localBounds() and
 * appendTo() build on it, and bounds() carries the local box into the world.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/field.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_geometry.h"

namespace engine {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  t.inherits<Renderer>();
  fields(t)
      .heading("Sprite")
      .field("sprite", &SpriteRenderer::sprite_)
      .field("color", &SpriteRenderer::color_)
      .field("flipX", &SpriteRenderer::flipX_)
      .field("flipY", &SpriteRenderer::flipY_)
      .space()
      .field("drawMode", &SpriteRenderer::drawMode_, {.tooltip = "0 simple, 1 sliced"})
      .field("size", &SpriteRenderer::size_, {.tooltip = "drawn size in sliced mode"});
}

void SpriteRenderer::awake() {
  // A scene that names a sprite but no size means the sprite's own size, as if it had been
  // given to an empty renderer.
  if (sprite_ && size_ == Vec2{}) size_ = sprite_->size();
}

void SpriteRenderer::setSprite(Ref<Sprite> sprite) {
  // Only the step from no sprite to a sprite sets the size, so swapping one sprite for another
  // keeps a size chosen earlier.
  if (!sprite_ && sprite) size_ = sprite->size();
  sprite_ = std::move(sprite);
}

Vec2 SpriteRenderer::drawnSize() const {
  if (drawMode_ == SpriteDrawMode::Sliced) return size_;
  return sprite_ ? sprite_->size() : Vec2{};
}

Bounds SpriteRenderer::localBounds() const {
  if (!sprite_) return {};
  return spriteLocalBox(drawnSize(), sprite_->pivot(), flipX_, flipY_);
}

Bounds SpriteRenderer::bounds() const {
  // Without a sprite the box shrinks to a point at the object's position.
  if (!sprite_) return {transform().position(), {}};
  return transformBounds(transform().localToWorld(), localBounds());
}

// Needs a sprite, as it is dereferenced unchecked; hasContent() tells whether there is one.
void SpriteRenderer::appendTo(DrawList& list, uint64_t sequence) const {
  const Sprite& s = *sprite_;
  DrawItem item;
  item.key = sortKey(sequence);
  item.renderer = this;
  item.sprite = &s;
  item.world = transform().localToWorld();
  item.color = color_;
  item.size = drawnSize();
  // Taken before quads are added, so the subtraction at the end counts this item's quads alone.
  item.firstQuad = uint32_t(list.quads.size());
  if (drawMode_ == SpriteDrawMode::Sliced) {
    item.kind = DrawKind::SlicedSprite;
    for (const SlicePatch& p : slicedPatches(s, size_)) {
      // A zero border leaves an empty row or column: a sprite without borders yields just the
      // centre quad.
      if (p.local.width <= 0 || p.local.height <= 0) continue;
      list.addQuad(item.world, p.local, p.uv, color_, flipX_, flipY_);
    }
  } else {
    item.kind = DrawKind::Sprite;
    // The box is left unflipped because addQuad receives the flip flags itself.
    Bounds box = spriteLocalBox(item.size, s.pivot());
    Rect local{box.min().x, box.min().y, item.size.x, item.size.y};
    list.addQuad(item.world, local, s.uvRect(), color_, flipX_, flipY_);
  }
  item.quadCount = uint32_t(list.quads.size()) - item.firstQuad;
  list.items.push_back(item);
}

}  // namespace engine
