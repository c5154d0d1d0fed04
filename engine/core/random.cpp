/*
 * Turns a seed into a repeatable number stream: setSeed() fills both state words, and next()
 * advances them for range() and value().
 */
#include "engine/core/random.h"

namespace engine {
namespace {

uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::setSeed(uint64_t seed) {
  // splitMix() advances the seed by reference, so the two words differ and can't both be zero, a
  // state next() would never leave.
  state_[0] = splitMix(seed);
  state_[1] = splitMix(seed);
}

// xorshift128+: small, fast and plenty for gameplay choices.
uint64_t Random::next() {
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return state_[1] + s0;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the distance between two ints can overflow int.
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  return int(int64_t(minInclusive) + int64_t(next() % span));
}

float Random::value() {
  // The top 24 bits fit a float exactly.
  return float(next() >> 40) / float((1u << 24) - 1);
}

float Random::range(float min, float max) {
  return min + (max - min) * value();
}

}  // namespace engine
