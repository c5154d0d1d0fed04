/*
 * Turns a centred, axis-aligned rectangle into the polygon the simulation uses and into its world
 * bounds, both from the same corner list.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

#include "engine/core/field.h"
#include "engine/physics/affine2d.h"

namespace engine {
namespace {

// Counter-clockwise from the lower left: size (2, 1) at offset (0, 0) gives (-1, -0.5), (1, -0.5),
// (1, 0.5), (-1, 0.5).
void corners(Vec2 offset, Vec2 size, Vec2 out[4]) {
  Vec2 h = size * 0.5f;
  out[0] = {offset.x - h.x, offset.y - h.y};
  out[1] = {offset.x + h.x, offset.y - h.y};
  out[2] = {offset.x + h.x, offset.y + h.y};
  out[3] = {offset.x - h.x, offset.y + h.y};
}

}  // namespace

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
  t.inherits<Collider2D>();
  fields(t).field("size", &BoxCollider2D::size);
}

void BoxCollider2D::setSize(Vec2 value) {
  size = value;
  shapeChanged();
}

bool BoxCollider2D::localPieces(std::vector<ColliderPiece>& out) const {
  // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
  if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    logProblem("box size must be positive");
    return false;
  }
  ColliderPiece piece;
  piece.points.resize(4);
  corners(offset, size, piece.points.data());
  out.push_back(std::move(piece));
  return true;
}

void BoxCollider2D::extendWorldBox(const Affine& m, Vec2& lo, Vec2& hi) const {
  Affine2D a = Affine2D::fromAffine(m);
  Vec2 c[4];
  // All four corners are mapped because rotation can make any of them the extreme one.
  corners(offset, size, c);
  for (Vec2 p : c) {
    Vec2 w = a.apply(p);
    lo = {std::fmin(lo.x, w.x), std::fmin(lo.y, w.y)};
    hi = {std::fmax(hi.x, w.x), std::fmax(hi.y, w.y)};
  }
}

void BoxCollider2D::appendShapeKey(std::vector<float>& out) const {
  out.insert(out.end(), {size.x, size.y});
}

}  // namespace engine
