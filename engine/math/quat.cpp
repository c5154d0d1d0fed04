/*
 * Builds, combines, interpolates and reads back rotations stored as float quaternions.
 * Trigonometry and the Euler conversions run in double and are narrowed at the end. The Euler
 * order is fixed by the product in euler(), and eulerAngles() inverts that same product, so the
 * two must change together.
 */
#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct DQuat {
  double x, y, z, w;
  DQuat operator*(const DQuat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
};

// Axis 0 is x, 1 is y and anything else z. A quaternion stores half the angle, so 90 degrees gives
// sin 45 and cos 45, about 0.7071 each.
DQuat axisQuat(double deg, int axis) {
  double h = deg * kDeg * 0.5;
  double s = std::sin(h);
  DQuat q{0, 0, 0, std::cos(h)};
  (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
  return q;
}

}  // namespace

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  DQuat q = axisQuat(yDeg, 1) * axisQuat(xDeg, 0) * axisQuat(zDeg, 2);
  return {float(q.x), float(q.y), float(q.z), float(q.w)};
}

// The axis may have any length above 1e-5; normalized() turns shorter ones into zero, which leaves
// no direction to rotate about.
Quat Quat::angleAxis(float deg, const Vec3& axis) {
  Vec3 n = axis.normalized();
  double h = double(deg) * kDeg * 0.5;
  double s = std::sin(h);
  return {float(n.x * s), float(n.y * s), float(n.z * s), float(std::cos(h))};
}

// Shifts by one turn at most, so the input must already be within a turn of the range: -90 becomes
// 270, while -0.001 stays.
float normalizeEulerComponent(float deg) {
  constexpr float kLow = -0.0057296f;
  constexpr float kHigh = 359.99427f;
  if (deg < kLow)
    deg += 360.0f;
  else if (deg > kHigh)
    deg -= 360.0f;
  return deg;
}

Vec3 Quat::eulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  // Rotation matrix of q = qy * qx * qz, entries needed for the decomposition.
  double m12 = 2 * (qy * qz - qw * qx);
  double m02 = 2 * (qx * qz + qw * qy);
  double m22 = 1 - 2 * (qx * qx + qy * qy);
  double m10 = 2 * (qx * qy + qw * qz);
  double m11 = 1 - 2 * (qx * qx + qz * qz);
  double m00 = 1 - 2 * (qy * qy + qz * qz);
  double m20 = 2 * (qx * qz - qw * qy);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  double sx = std::clamp(-m12, -1.0, 1.0);
  double ex = std::asin(sx);
  double ey, ez;
  // With x near 90 or -90 degrees, y and z turn about the same line and both atan2 pairs above
  // shrink towards zero. The other branch sets z to 0 and gives y the combined turn: at x = 90, y
  // 50 and z 20 read back as y 30.
  if (std::fabs(sx) < 0.9999999) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {normalizeEulerComponent(float(ex / kDeg)), normalizeEulerComponent(float(ey / kDeg)),
          normalizeEulerComponent(float(ez / kDeg))};
}

Quat Quat::normalized() const {
  float l = std::sqrt(dot(*this, *this));
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

// The right operand's rotation applies first, so swapping the operands generally changes the
// result.
Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
  // v' = v + 2w (q x v) + 2 q x (q x v)
  Vec3 q{x, y, z};
  // Both remaining terms share t; the formula holds for unit quaternions only.
  Vec3 t = Vec3::cross(q, v) * 2.0f;
  return v + t * w + Vec3::cross(q, t);
}

float Quat::angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  // Close to 1 acos magnifies float rounding, so angles below about 0.16 degrees read as exactly
  // 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) {
  return slerpUnclamped(a, b, clamp01(t));
}

Quat Quat::slerpUnclamped(const Quat& a, const Quat& bIn, float t) {
  Quat b = bIn;
  double d = dot(a, b);
  if (d < 0) {  // q and -q are the same rotation: take the shorter arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  double wa, wb;
  // For nearly equal rotations sin(theta) approaches 0 and is a poor divisor, so the weights
  // become linear; normalising below restores unit length.
  if (d > 0.9995) {
    wa = 1 - t;
    wb = t;
  } else {
    double theta = std::acos(std::min(d, 1.0));
    double s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quat r{float(a.x * wa + b.x * wb), float(a.y * wa + b.y * wb), float(a.z * wa + b.z * wb),
         float(a.w * wa + b.w * wb)};
  return r.normalized();
}

std::ostream& operator<<(std::ostream& os, const Quat& q) {
  return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace engine
