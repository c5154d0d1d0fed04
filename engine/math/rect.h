/*
 * Describes a 2D rectangle by corner and size, deriving its edges on demand for the point and
 * overlap tests.
 */
#pragma once

#include "engine/math/vec.h"

namespace engine {

// 2D rectangle from its bottom-left corner; contains() is half-open, unlike Bounds.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  bool contains(Vec2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  // Strict on every side, so rectangles that only share an edge do not overlap: x 0..2 against x
  // 2..4 gives false.
  bool overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
