#pragma once

#include <ostream>

#include "engine/math/vec.h"

namespace engine {

// Axis-aligned box by centre and extents (half sizes), in 3D.
struct Bounds {
  Vec3 center;
  Vec3 extents;

  static Bounds fromMinMax(const Vec3& min, const Vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }

  // Inclusive on every face, z included; a negative extent contains nothing.
  bool contains(const Vec3& p) const;
  // Inclusive: boxes that only touch intersect.
  bool intersects(const Bounds& o) const;
  void encapsulate(const Vec3& p);
  void encapsulate(const Bounds& o);
  bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
