#pragma once

#include <string_view>

#include "engine/physics/collider2d.h"

namespace engine {

// A circle of `radius` around `offset`. Under a non-uniform scale it stays a circle, sized by the
// larger axis.
class CircleCollider2D : public Collider2D {
 public:
  static constexpr std::string_view kTypeName = "CircleCollider2D";
  static void describe(TypeBuilder<CircleCollider2D>& t);

  float radius = 0.5f;

  void setRadius(float value);

  bool localPieces(std::vector<ColliderPiece>& out) const override;

 protected:
  void extendWorldBox(const Affine& m, Vec2& lo, Vec2& hi) const override;
  void appendShapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
