#pragma once

#include "engine/math/vec.h"

namespace platform {

// The part of a window the game is drawn in: the largest centred rectangle of the game's
// aspect; the rest of the window is black bars. Window pixels count from the top-left, as SDL
// reports them; game pixels from the game area's bottom-left, as the engine's screen does.
struct Letterbox {
  int x = 0;  // game area's top-left, window pixels
  int y = 0;
  int width = 0;  // game area size, pixels
  int height = 0;

  // `gameAspect` is width over height and must be positive; an empty window gives an empty area.
  static Letterbox fit(int windowWidth, int windowHeight, float gameAspect);

  // Points outside the game area map outside [0, width] x [0, height]; callers decide what to
  // do with a finger on a bar.
  engine::Vec2 windowToGame(engine::Vec2 windowPixel) const;
  engine::Vec2 gameToWindow(engine::Vec2 gamePixel) const;
  // Inclusive on every edge, so a finger on the area's last pixel row still counts.
  bool containsGamePoint(engine::Vec2 gamePixel) const;
  bool operator==(const Letterbox&) const = default;
};

// SDL reports fingers as fractions 0..1 of the window; this gives window pixels.
engine::Vec2 fingerToWindow(float normalizedX, float normalizedY, int windowWidth,
                            int windowHeight);

}  // namespace platform
