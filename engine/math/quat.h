#pragma once

#include <ostream>

#include "engine/math/vec.h"

namespace engine {

// Unit quaternion. Euler triples (x, y, z) in degrees mean: rotate z about the z axis, then x
// about the x axis, then y about the y axis, all about fixed axes (q = qy * qx * qz).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }
  static Quat angleAxis(float deg, const Vec3& axis);
  // Rotation about +z, the only kind 2D code needs.
  static Quat rotationZ(float deg) { return angleAxis(deg, {0, 0, 1}); }

  // Euler angles read back, each in [0, 360) but for the tiny-negative quirk of the engine:
  // a component moves only when below -0.0057296 or above 359.99427.
  Vec3 eulerAngles() const;

  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  Quat operator*(const Quat& o) const;
  Vec3 operator*(const Vec3& v) const;
  bool operator==(const Quat&) const = default;

  static float dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations.
  static float angle(const Quat& a, const Quat& b);
  // Shortest-arc spherical interpolation; t is clamped to [0, 1].
  static Quat slerp(const Quat& a, const Quat& b, float t);
  static Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
};

// Normalises one euler component the way the engine reads it back.
float normalizeEulerComponent(float deg);

std::ostream& operator<<(std::ostream& os, const Quat& q);

}  // namespace engine
