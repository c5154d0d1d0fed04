/*
 * Fits the game area into a window and converts points between the two. Both conversions shift x
 * by the left bar and flip y, so each undoes the other.
 */
#include "platform/sdl/letterbox.h"

#include <cmath>

#include "engine/core/check.h"

namespace platform {

Letterbox Letterbox::fit(int windowWidth, int windowHeight, float gameAspect) {
  if (!ENGINE_CHECK(gameAspect > 0, "a game aspect is positive")) return {};
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  Letterbox box;
  // A 1000x500 window with aspect 1.5 compares 1000 with 750: it is too wide, so the area is
  // 750x500 and x is (1000 - 750) / 2 = 125.
  if (float(windowWidth) > float(windowHeight) * gameAspect) {
    // Too wide: full height, bars left and right.
    box.height = windowHeight;
    box.width = int(std::lround(float(windowHeight) * gameAspect));
  } else {
    box.width = windowWidth;
    box.height = int(std::lround(float(windowWidth) / gameAspect));
  }
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

engine::Vec2 Letterbox::windowToGame(engine::Vec2 p) const {
  // The area's bottom edge, at y + height in the window, becomes game y 0.
  return {p.x - float(x), float(height) - (p.y - float(y))};
}

engine::Vec2 Letterbox::gameToWindow(engine::Vec2 p) const {
  return {p.x + float(x), float(y) + float(height) - p.y};
}

bool Letterbox::containsGamePoint(engine::Vec2 p) const {
  return p.x >= 0 && p.y >= 0 && p.x <= float(width) && p.y <= float(height);
}

engine::Vec2 fingerToWindow(float normalizedX, float normalizedY, int windowWidth,
                            int windowHeight) {
  return {normalizedX * float(windowWidth), normalizedY * float(windowHeight)};
}

}  // namespace platform
