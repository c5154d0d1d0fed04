/*
 * Gathers a collider's outlines, cuts each into convex pieces and reports its shape in two more
 * forms, a world box and a flat list of floats. The setters replace an outline list and then call
 * shapeChanged(). The box and the float list read the raw outlines, so neither runs the
 * decomposition.
 */
#include "engine/physics/polygon_collider2d.h"

#include <cmath>
#include <string>

#include "engine/core/field.h"
#include "engine/physics/affine2d.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
  t.inherits<Collider2D>();
  fields(t).field("points", &PolygonCollider2D::points).field("paths", &PolygonCollider2D::paths);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> outline) {
  points = std::move(outline);
  shapeChanged();
}

void PolygonCollider2D::setPaths(std::vector<std::vector<Vec2>> outlines) {
  paths = std::move(outlines);
  shapeChanged();
}

std::vector<std::vector<Vec2>> PolygonCollider2D::outlines() const {
  std::vector<std::vector<Vec2>> all;
  if (!points.empty()) all.push_back(points);
  all.insert(all.end(), paths.begin(), paths.end());
  return all;
}

// Returns true when at least one outline gave pieces, so one bad outline doesn't cost the collider
// its good ones.
bool PolygonCollider2D::localPieces(std::vector<ColliderPiece>& out) const {
  std::vector<std::vector<Vec2>> all = outlines();
  if (all.empty()) {
    logProblem("polygon has no outline");
    return false;
  }
  bool any = false;
  for (size_t i = 0; i < all.size(); ++i) {
    PolygonDecomposition d = decomposePolygon(all[i]);
    if (!d.problem.empty()) {
      // The number counts within outlines(): paths[0] is outline 1 when `points` is set, but
      // outline 0 when it is empty.
      logProblem(all.size() == 1 ? d.problem
                                 : "outline " + std::to_string(i) + " left out: " + d.problem);
      continue;
    }
    for (auto& piece : d.pieces) {
      ColliderPiece p;
      p.points = std::move(piece);
      for (Vec2& v : p.points) v += offset;
      out.push_back(std::move(p));
    }
    any = true;
  }
  return any;
}

void PolygonCollider2D::extendWorldBox(const Affine& m, Vec2& lo, Vec2& hi) const {
  Affine2D a = Affine2D::fromAffine(m);
  auto extend = [&](const std::vector<Vec2>& outline) {
    for (Vec2 p : outline) {
      // The offset is local, so it is added before the transform and turns and scales with the
      // object.
      Vec2 w = a.apply(p + offset);
      lo = {std::fmin(lo.x, w.x), std::fmin(lo.y, w.y)};
      hi = {std::fmax(hi.x, w.x), std::fmax(hi.y, w.y)};
    }
  };
  extend(points);
  for (const auto& path : paths) extend(path);
}

void PolygonCollider2D::appendShapeKey(std::vector<float>& out) const {
  auto add = [&](const std::vector<Vec2>& outline) {
    // Each list is preceded by its length, so the same corners divided differently between
    // outlines give different keys.
    out.push_back(float(outline.size()));
    for (Vec2 p : outline) out.insert(out.end(), {p.x, p.y});
  };
  add(points);
  out.push_back(float(paths.size()));
  for (const auto& path : paths) add(path);
}

}  // namespace engine
