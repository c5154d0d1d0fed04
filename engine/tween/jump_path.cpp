#include "engine/tween/jump_path.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/ease.h"

namespace engine {

Vec3 JumpPath::at(float e) const {
  // The hops are a sequence of parts that cannot run past their ends, so an overshooting ease
  // stops at the end point instead of flinging the object beyond it.
  e = std::clamp(e, 0.0f, 1.0f);
  if (e == 1.0f) return end;
  int hops = std::max(jumps, 1);
  // Each hop is an out-quad rise and its mirror fall, which together make an exact parabola.
  float phase = e * float(hops);
  float w = phase - std::floor(phase);
  float hop = height * 4 * w * (1 - w);
  // The drift's out-quad runs on the eased factor itself, not on time.
  float drift = easeFactor(Ease::OutQuad, e);
  return {start.x + (end.x - start.x) * e, start.y + hop + (end.y - start.y) * drift,
          start.z + (end.z - start.z) * e};
}

}  // namespace engine
