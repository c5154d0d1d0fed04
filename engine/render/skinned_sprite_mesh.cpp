#include "engine/render/skinned_sprite_mesh.h"

#include "engine/core/field.h"
#include "engine/render/sprite_geometry.h"

namespace engine {

void SkinnedSpriteMesh::describe(TypeBuilder<SkinnedSpriteMesh>& t) {
  t.inherits<Renderer>();
  fields(t)
      .heading("Mesh")
      .field("sprite", &SkinnedSpriteMesh::sprite_)
      .field("color", &SkinnedSpriteMesh::color_)
      .field("bones", &SkinnedSpriteMesh::bones_);
}

Bounds SkinnedSpriteMesh::bounds() const {
  if (!sprite_) return {transform().position(), {}};
  return transformBounds(transform().localToWorld(),
                         spriteLocalBox(sprite_->size(), sprite_->pivot()));
}

void SkinnedSpriteMesh::appendTo(DrawList& list, uint64_t sequence) const {
  const Sprite& s = *sprite_;
  DrawItem item;
  item.kind = DrawKind::SkinnedMesh;
  item.key = sortKey(sequence);
  item.renderer = this;
  item.sprite = &s;
  item.world = transform().localToWorld();
  item.color = color_;
  item.size = s.size();
  item.firstQuad = uint32_t(list.quads.size());
  Bounds box = spriteLocalBox(item.size, s.pivot());
  list.addQuad(item.world, {box.min().x, box.min().y, item.size.x, item.size.y}, s.uvRect(),
               color_);
  item.quadCount = 1;
  list.items.push_back(item);
}

}  // namespace engine
