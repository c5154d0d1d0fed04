#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// The physics engine takes only small convex polygons, so a drawn outline of any shape is cut
// into convex pieces first: ear clipping into triangles, then neighbours merged back together as
// long as the union stays convex and small enough.
struct PolygonDecomposition {
  // Each piece is convex, counter-clockwise, with 3..maxVertices points.
  std::vector<std::vector<Vec2>> pieces;
  // Empty when the outline was usable; otherwise why it was refused (then there are no pieces).
  std::string problem;
};

// Most vertices one convex piece may have (the physics engine's own limit).
inline constexpr int kMaxConvexVertices = 8;

// Splits a closed outline (either winding; the last point joins the first) into convex pieces.
// Repeated points and points on a straight run are dropped first. An outline with fewer than
// three corners, no area, non-finite numbers or crossing edges is refused.
PolygonDecomposition decomposePolygon(const std::vector<Vec2>& outline,
                                      int maxVertices = kMaxConvexVertices);

// Twice the signed area of an outline; positive when counter-clockwise.
float twiceSignedArea(const std::vector<Vec2>& outline);

}  // namespace engine
