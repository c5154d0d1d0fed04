#pragma once

#include <array>

#include "engine/math/affine.h"
#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace engine {

class Sprite;

// Sprites are flat but their boxes have a little depth, so a point at the sprite's own z is
// inside and touching boxes at the same z still intersect.
inline constexpr float kSpriteHalfDepth = 0.1f;

// The local box of a sprite drawn at `size` (world units) around `pivot` (fractions): x from
// -pivot.x*w to (1-pivot.x)*w, y likewise, z +-kSpriteHalfDepth. Flipping mirrors it about
// the pivot.
Bounds spriteLocalBox(Vec2 size, Vec2 pivot, bool flipX = false, bool flipY = false);

// The axis-aligned box holding `local` after `world`: the box of the transformed box.
Bounds transformBounds(const Affine& world, const Bounds& local);

// One of the nine pieces of a sliced sprite: where it goes in local units (relative to the
// pivot) and which part of the picture it shows (texture coordinates, 0..1 from bottom-left).
struct SlicePatch {
  Rect local;
  Rect uv;
};

// The nine pieces, row by row from the bottom-left. Corners keep their border size (border
// pixels / pixels per unit), edges stretch along their side, the centre both ways. When the
// drawn size is smaller than two borders, those borders shrink in proportion.
std::array<SlicePatch, 9> slicedPatches(const Sprite& sprite, Vec2 drawnSize);

}  // namespace engine
