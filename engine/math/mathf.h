#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
// Tolerance of the engine's vector and float equality tests.
inline constexpr float kEpsilon = 1e-5f;

inline float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}
inline float lerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

// Wraps t into [0, length).
inline float repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Shortest signed difference between two angles in degrees, in [-180, 180].
inline float deltaAngle(float from, float to) {
  float d = repeat(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

inline bool approximately(float a, float b) {
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

}  // namespace engine
