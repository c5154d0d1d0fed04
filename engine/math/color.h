#pragma once

#include <ostream>

namespace engine {

// Linear RGBA colour; channels are not clamped so tweens may overshoot like the engine's.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;
  static Color lerp(const Color& a, const Color& b, float t);
  // Parses "#rrggbb" or "#rrggbbaa"; returns false on anything else.
  static bool parseHex(const char* text, Color& out);
};

std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine
