/*
 * Defines the vector functions that use the shared float helpers, plus tolerant comparison and
 * printing.
 */
#include "engine/math/vec.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {

// The cross product over the dot product: (1, 0) to (0, 1) gives atan2(1, 0), or 90 degrees.
float Vec2::signedAngle(Vec2 a, Vec2 b) {
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kRadToDeg;
}

Vec3 Vec3::lerp(const Vec3& a, const Vec3& b, float t) {
  return lerpUnclamped(a, b, clamp01(t));
}

Vec3 Vec3::moveTowards(const Vec3& from, const Vec3& to, float maxStep) {
  Vec3 d = to - from;
  float len = d.length();
  // Returning the target itself avoids overshoot, rounding error and division by zero.
  if (len <= maxStep || len == 0.0f) return to;
  return from + d / len * maxStep;
}

bool nearlyEqual(const Vec3& a, const Vec3& b, float tolerance) {
  return (a - b).length() <= tolerance;
}

std::ostream& operator<<(std::ostream& os, const Vec2& v) {
  return os << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& os, const Vec3& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace engine
