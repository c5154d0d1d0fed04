#pragma once

#include <string_view>

#include "engine/physics/collider2d.h"

namespace engine {

// A rectangle of `size` centred on `offset` in the object's local space.
class BoxCollider2D : public Collider2D {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider2D";
  static void describe(TypeBuilder<BoxCollider2D>& t);

  Vec2 size{1, 1};

  void setSize(Vec2 value);

  bool localPieces(std::vector<ColliderPiece>& out) const override;

 protected:
  void extendWorldBox(const Affine& m, Vec2& lo, Vec2& hi) const override;
  void appendShapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
