/*
 * Builds, combines, applies and inverts transforms that act on column vectors, with an implied
 * bottom row of 0 0 0 1. In a product a * b, b acts first. Likewise trs scales first, then
 * rotates, then translates.
 */
#include "engine/math/affine.h"

#include <cmath>

namespace engine {

Affine Affine::trs(const Vec3& t, const Quat& r, const Vec3& s) {
  Affine a;
  // Each column is the image of one axis, scaled before it is rotated.
  Vec3 cx = r * Vec3{s.x, 0, 0};
  Vec3 cy = r * Vec3{0, s.y, 0};
  Vec3 cz = r * Vec3{0, 0, s.z};
  const Vec3 cols[3] = {cx, cy, cz};
  for (int c = 0; c < 3; ++c) {
    a.m[0][c] = cols[c].x;
    a.m[1][c] = cols[c].y;
    a.m[2][c] = cols[c].z;
  }
  a.m[0][3] = t.x;
  a.m[1][3] = t.y;
  a.m[2][3] = t.z;
  return a;
}

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
      // The implied bottom row is nonzero only in this column, so only here is the left
      // translation added.
      if (j == 3) v += m[i][3];
      r.m[i][j] = v;
    }
  }
  return r;
}

Vec3 Affine::transformPoint(const Vec3& p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, so directions and offsets do not shift.
Vec3 Affine::transformVector(const Vec3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::inverse() const {
  double a = m[0][0], b = m[0][1], c = m[0][2];
  double d = m[1][0], e = m[1][1], f = m[1][2];
  double g = m[2][0], h = m[2][1], k = m[2][2];
  double det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
  Affine r;
  // A uniform scale s has determinant s cubed, so this catches scales below about 2e-7.
  if (std::fabs(det) < 1e-20) {
    // Zero scale: nothing sensible to invert; fall back to translation only.
    r.m[0][3] = -m[0][3];
    r.m[1][3] = -m[1][3];
    r.m[2][3] = -m[2][3];
    return r;
  }
  double id = 1.0 / det;
  double inv[3][3] = {{(e * k - f * h) * id, (c * h - b * k) * id, (b * f - c * e) * id},
                      {(f * g - d * k) * id, (a * k - c * g) * id, (c * d - a * f) * id},
                      {(d * h - e * g) * id, (b * g - a * h) * id, (a * e - b * d) * id}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.m[i][j] = float(inv[i][j]);
    // Undoes the translation in the inverted space: scale 2 with translation 6 inverts to scale
    // 0.5 with translation -3, taking 8 back to 1.
    r.m[i][3] = float(-(inv[i][0] * m[0][3] + inv[i][1] * m[1][3] + inv[i][2] * m[2][3]));
  }
  return r;
}

}  // namespace engine
