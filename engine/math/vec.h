/*
 * Provides the 2D and 3D float vectors that the boxes, rectangles and rotations are built on.
 * Arithmetic returns new values, and the compound assignments reuse those plain operators, so a
 * change to one reaches both. A Vec2 becomes a Vec3 implicitly with z 0, while the way back must
 * be written out because it drops z.
 */
#pragma once

#include <cmath>
#include <ostream>

namespace engine {

// Vec2's converting constructor takes a Vec3, so the name has to be known here.
struct Vec3;

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float xv, float yv) : x(xv), y(yv) {}
  // Only declared here: the body reads Vec3's members and so must wait until that type is
  // complete.
  constexpr explicit Vec2(const Vec3& v);

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  // Exact comparison per component, so results of different calculations may differ by rounding.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root; compare it with a squared distance, for example 25 for a radius of 5.
  constexpr float sqrLength() const { return x * x + y * y; }
  Vec2 normalized() const {
    float l = length();
    // A vector of length 1e-5 or less has no dependable direction and gives zero instead of a
    // division by almost nothing, so callers cannot assume a unit result.
    return l > 1e-5f ? *this / l : Vec2{};
  }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // Signed angle from a to b in degrees, counter-clockwise positive, in (-180, 180].
  static float signedAngle(Vec2 a, Vec2 b);
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  // Leaving out the third value places the point on the z = 0 plane.
  constexpr Vec3(float xv, float yv, float zv = 0) : x(xv), y(yv), z(zv) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's own.

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Zero is not checked for: dividing by it gives infinities or NaN, so callers test first, as
  // normalized() does.
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
  Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  Vec3 normalized() const {
    float l = length();
    return l > 1e-5f ? *this / l : Vec3{};
  }
  static constexpr float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // Order matters, since swapping the arguments flips the sign: x (1, 0, 0) with y (0, 1, 0) gives
  // z (0, 0, 1).
  static constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 scale(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
  static Vec3 lerp(const Vec3& a, const Vec3& b, float t);
  // Values of t outside 0..1 extrapolate: from 0 to 10 with t = 1.5 gives 15.
  static Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  static Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxStep);
  // Works per component, so the result can be a corner that is neither input: (1, 5, 0) and (3, 2,
  // 0) give (1, 2, 0). When one component is NaN, fmin picks the other.
  static Vec3 min(const Vec3& a, const Vec3& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  static Vec3 max(const Vec3& a, const Vec3& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
  Vec3 abs() const { return {std::fabs(x), std::fabs(y), std::fabs(z)}; }
};

constexpr Vec2::Vec2(const Vec3& v) : x(v.x), y(v.y) {}

inline constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}
inline constexpr Vec3 operator*(float s, const Vec3& v) {
  return v * s;
}

// Approximate equality with the engine's tolerance (squared distance below 1e-10).
bool nearlyEqual(const Vec3& a, const Vec3& b, float tolerance = 1e-5f);

std::ostream& operator<<(std::ostream& os, const Vec2& v);
std::ostream& operator<<(std::ostream& os, const Vec3& v);

}  // namespace engine
