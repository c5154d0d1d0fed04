/*
 * Describes a circle to the simulation as one piece and works out its world bounds from a scaled
 * radius.
 */
#include "engine/physics/circle_collider2d.h"

#include <cmath>

#include "engine/core/field.h"
#include "engine/physics/affine2d.h"

namespace engine {

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
  t.inherits<Collider2D>();
  fields(t).field("radius", &CircleCollider2D::radius, {.min = 0});
}

void CircleCollider2D::setRadius(float value) {
  radius = value;
  shapeChanged();
}

bool CircleCollider2D::localPieces(std::vector<ColliderPiece>& out) const {
  // The negated comparison also refuses NaN, which radius <= 0 would let through.
  if (!(radius > 0) || !std::isfinite(radius)) {
    logProblem("circle radius must be positive");
    return false;
  }
  ColliderPiece piece;
  piece.kind = ColliderPiece::Kind::Circle;
  piece.centre = offset;
  piece.radius = radius;
  out.push_back(std::move(piece));
  return true;
}

void CircleCollider2D::extendWorldBox(const Affine& m, Vec2& lo, Vec2& hi) const {
  Affine2D a = Affine2D::fromAffine(m);
  Vec2 c = a.apply(offset);
  // With radius 0.5 under scale (2, 3) the larger axis wins and r is 1.5, the same in x and y.
  float r = radius * a.radiusScale();
  lo = {std::fmin(lo.x, c.x - r), std::fmin(lo.y, c.y - r)};
  hi = {std::fmax(hi.x, c.x + r), std::fmax(hi.y, c.y + r)};
}

void CircleCollider2D::appendShapeKey(std::vector<float>& out) const {
  // The offset is already in the key, put there by shapeKey().
  out.push_back(radius);
}

}  // namespace engine
