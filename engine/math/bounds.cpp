/*
 * Tests and grows axis-aligned boxes by converting centre and extents to corners, working there,
 * and rebuilding the box with fromMinMax when it changes.
 */
#include "engine/math/bounds.h"

namespace engine {

bool Bounds::contains(const Vec3& p) const {
  Vec3 lo = min(), hi = max();
  return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
  Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}

// A default box is the origin point, not empty: growing it to x = 4 spans 0..4, centre 2.
void Bounds::encapsulate(const Vec3& p) {
  *this = fromMinMax(Vec3::min(min(), p), Vec3::max(max(), p));
}

void Bounds::encapsulate(const Bounds& o) {
  *this = fromMinMax(Vec3::min(min(), o.min()), Vec3::max(max(), o.max()));
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace engine
