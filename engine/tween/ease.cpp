/*
 * Turns a tween's progress into an eased factor with a formula for each curve. easeFactor settles
 * both ends first, then switches on the ease, leaving bounce and elastic to helpers. No state is
 * kept between calls, and the back and elastic curves can leave the range 0 to 1 on the way.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;
// A hop of the bounce curve and the part of the unit interval each hop ends at.
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;
// Elastic period as a share of the duration when none is given.
constexpr float kElasticPeriodShare = 0.3f;

float outBounce(float u) {
  // The pieces are parabolas of equal steepness that meet at 1: at u = 1 / 2.75 this one reaches
  // 1, and the next starts at 0.25 + 0.75.
  if (u < 1 / kBounceSpan) return kBounceScale * u * u;
  if (u < 2 / kBounceSpan) {
    u -= 1.5f / kBounceSpan;
    return kBounceScale * u * u + 0.75f;
  }
  if (u < 2.5f / kBounceSpan) {
    u -= 2.25f / kBounceSpan;
    return kBounceScale * u * u + 0.9375f;
  }
  u -= 2.625f / kBounceSpan;
  return kBounceScale * u * u + 0.984375f;
}

float outElastic(float u, float duration, float amplitude, float period) {
  if (period <= 0) period = kElasticPeriodShare * duration;
  if (period <= 0) return 1;  // a zero-length tween has no swing to show
  float shift;
  // asin takes at most 1, so smaller amplitudes are raised to 1, where the shift is a quarter
  // period.
  if (amplitude < 1) {
    amplitude = 1;
    shift = period / 4;
  } else {
    // This shift makes the sine -1 / amplitude at u = 0, so the curve starts at 0.
    shift = period / kTwoPi * std::asin(1 / amplitude);
  }
  return amplitude * std::exp2(-10 * u) * std::sin((u * duration - shift) * kTwoPi / period) + 1;
}

}  // namespace

float easeFactor(Ease ease, float u, float duration, float overshoot, float period) {
  if (u <= 0) return 0;
  // Needed because some formulas miss the end: the elastic swing still has a factor of 2^-10 at u
  // = 1.
  if (u >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return u;
    case Ease::InSine:
      return 1 - std::cos(u * kHalfPi);
    case Ease::OutSine:
      return std::sin(u * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * u) - 1);
    case Ease::InQuad:
      return u * u;
    case Ease::OutQuad:
      return u * (2 - u);
    case Ease::InOutQuad: {
      if (u < 0.5f) return 2 * u * u;
      float v = 1 - u;
      return 1 - 2 * v * v;
    }
    case Ease::InCubic:
      return u * u * u;
    case Ease::OutCubic: {
      float v = u - 1;
      return v * v * v + 1;
    }
    case Ease::InOutCubic: {
      if (u < 0.5f) return 4 * u * u * u;
      float v = 2 * u - 2;
      return 0.5f * (v * v * v + 2);
    }
    case Ease::InBack:
      // Negative until u reaches overshoot / (overshoot + 1), about 0.63 by default.
      return u * u * ((overshoot + 1) * u - overshoot);
    case Ease::OutBack: {
      float v = u - 1;
      return v * v * ((overshoot + 1) * v + overshoot) + 1;
    }
    case Ease::OutBounce:
      return outBounce(u);
    case Ease::OutElastic:
      return outElastic(u, duration, overshoot, period);
  }
  return u;
}

}  // namespace engine
