#pragma once

#include <cmath>

#include "engine/math/affine.h"
#include "engine/math/vec.h"

namespace engine {

// The x/y part of a transform's world matrix: what a flat shape at local z = 0 sees.
// p' = (xx * p.x + yx * p.y + tx, xy * p.x + yy * p.y + ty); (xx, xy) is the image of local x.
struct Affine2D {
  float xx = 1, xy = 0, yx = 0, yy = 1, tx = 0, ty = 0;

  static Affine2D fromAffine(const Affine& m) {
    return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]};
  }
  // Position plus rotation (degrees counter-clockwise), no scale: a body's frame.
  static Affine2D frame(Vec2 position, float degrees) {
    float r = degrees * 3.14159265358979323846f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, position.x, position.y};
  }

  Vec2 apply(Vec2 p) const { return {xx * p.x + yx * p.y + tx, xy * p.x + yy * p.y + ty}; }
  // Longest image of a unit axis: how much a circle's radius grows.
  float radiusScale() const { return std::fmax(std::hypot(xx, xy), std::hypot(yx, yy)); }
  // Inverse of a frame() (a rotation and a translation only).
  Affine2D inverseFrame() const {
    return {xx, yx, xy, yy, -(xx * tx + xy * ty), -(yx * tx + yy * ty)};
  }
  // this after o: (this * o)(p) = this(o(p)).
  Affine2D operator*(const Affine2D& o) const {
    return {xx * o.xx + yx * o.xy, xy * o.xx + yy * o.xy,      xx * o.yx + yx * o.yy,
            xy * o.yx + yy * o.yy, xx * o.tx + yx * o.ty + tx, xy * o.tx + yy * o.ty + ty};
  }
  bool operator==(const Affine2D&) const = default;
  bool nearlyEquals(const Affine2D& o, float tolerance) const {
    return std::fabs(xx - o.xx) <= tolerance && std::fabs(xy - o.xy) <= tolerance &&
           std::fabs(yx - o.yx) <= tolerance && std::fabs(yy - o.yy) <= tolerance &&
           std::fabs(tx - o.tx) <= tolerance && std::fabs(ty - o.ty) <= tolerance;
  }
};

}  // namespace engine
