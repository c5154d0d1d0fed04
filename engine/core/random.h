#pragma once

#include <cstdint>

namespace engine {

// Seeded random numbers, so that a run with the same seed plays the same way.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max], both ends included.
  float range(float min, float max);
  // Uniform float in [0, 1].
  float value();

 private:
  uint64_t next();
  uint64_t state_[2];
};

}  // namespace engine
