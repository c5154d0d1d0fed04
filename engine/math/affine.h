#pragma once

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

// 3D affine transform (a 3x4 matrix: linear part and translation). World matrices of
// transforms are products of these; skew from rotated non-uniform parents is kept here.
struct Affine {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Affine trs(const Vec3& t, const Quat& r, const Vec3& s);
  Affine operator*(const Affine& o) const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 transformVector(const Vec3& v) const;
  // General inverse; a singular matrix (zero scale) inverts to identity on its lost axes.
  Affine inverse() const;
  Vec3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
  Vec3 column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
};

}  // namespace engine
