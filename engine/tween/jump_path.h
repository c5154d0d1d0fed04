#pragma once

#include "engine/math/vec.h"

namespace engine {

// The path of a jump: hops of a fixed height while moving from start to end. Horizontal (and
// depth) progress follows the tween's eased factor; the height drifts from start to end along an
// out-quad of that factor, so the landing is soft.
struct JumpPath {
  Vec3 start;
  Vec3 end;
  float height = 1;  // of each hop above the drifting base line, in world units
  int jumps = 1;     // below 1 counts as 1

  // Position at eased progress `e` (0 = start, 1 = end exactly; clamped to that range).
  Vec3 at(float e) const;
};

}  // namespace engine
