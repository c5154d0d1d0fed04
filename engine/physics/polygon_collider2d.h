#pragma once

#include <string_view>
#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// One or more closed outlines of any shape, convex or not, in the object's local space (shifted
// by `offset`). Each outline is cut into convex pieces; an unusable outline is left out with one
// log line.
class PolygonCollider2D : public Collider2D {
 public:
  static constexpr std::string_view kTypeName = "PolygonCollider2D";
  static void describe(TypeBuilder<PolygonCollider2D>& t);

  // The outline, for the usual one-piece collider.
  std::vector<Vec2> points;
  // Further outlines, for a collider made of separate parts.
  std::vector<std::vector<Vec2>> paths;

  void setPoints(std::vector<Vec2> outline);
  void setPaths(std::vector<std::vector<Vec2>> outlines);
  // Every outline: `points` (when set) first, then `paths`.
  std::vector<std::vector<Vec2>> outlines() const;

  bool localPieces(std::vector<ColliderPiece>& out) const override;

 protected:
  void extendWorldBox(const Affine& m, Vec2& lo, Vec2& hi) const override;
  void appendShapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
