/*
 * Easing curves are checked as plain functions from a time share to a value share, with no tween
 * involved. Most tests compare single points with reference values; one scans whole curves for the
 * height and place of their peaks. The elastic curve also takes a duration, an amplitude and a
 * period, and the tests pin how these act together.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Leaves room for float rounding and for reference values cut to seven decimals.
constexpr float kTolerance = 1e-5f;

// One curve with its expected values at a quarter, half and three quarters of the time.
struct EaseCase {
  const char* name;
  Ease ease;
  float at25, at50, at75;
};

// Reference values of the standard curves; back and elastic use the 1.70158 default.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, 0.25f, 0.5f, 0.75f},
    {"InSine", Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {"OutSine", Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {"InOutSine", Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
    {"InQuad", Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {"InCubic", Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {"OutCubic", Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {"InOutCubic", Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {"InBack", Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {"OutBack", Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {"OutBounce", Ease::OutBounce, 0.4726562f, 0.765625f, 0.9726562f},
    {"OutElastic", Ease::OutElastic, 0.7008444f, 0.9783663f, 1.0055243f},
};

TEST(Ease, KnownValuesOfEveryCurve) {
  for (const EaseCase& c : kCases) {
    const float points[] = {0.25f, 0.5f, 0.75f};
    const float expected[] = {c.at25, c.at50, c.at75};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(easeFactor(c.ease, points[i]), expected[i], kTolerance)
          << c.name << " at " << points[i] << ": expected " << expected[i];
    }
    // Exact ends, so a finished tween writes its end value and nothing near it.
    EXPECT_EQ(easeFactor(c.ease, 0.0f), 0.0f) << c.name;
    // Compared exactly, unlike the points above: a value merely close to 1 would leave a finished
    // tween short of its target.
    EXPECT_EQ(easeFactor(c.ease, 1.0f), 1.0f) << c.name;
    EXPECT_EQ(easeFactor(c.ease, 1.5f), 1.0f) << c.name << " clamps past the end";
    EXPECT_EQ(easeFactor(c.ease, -0.5f), 0.0f) << c.name << " clamps before the start";
  }
}

TEST(Ease, PointsOnTheOvershootingCurves) {
  // With amplitude 1 and the default period of 0.3, the point at 0.1 is 2^-1 * sin(30 degrees) + 1
  // = 1.25. The third argument is the duration and the fourth the amplitude. The rows for 3 s and
  // 0.4 s expect the same values as a 1 s tween.
  const struct {
    const char* what;
    float actual, expected;
  } cases[] = {
      {"out-bounce at 0.9", easeFactor(Ease::OutBounce, 0.9f), 0.988125f},
      {"out-elastic at 0.05", easeFactor(Ease::OutElastic, 0.05f), 1.489516f},
      {"out-elastic at 0.1", easeFactor(Ease::OutElastic, 0.1f), 1.846140f},
      // Amplitude 1 gives the textbook curve.
      {"out-elastic A=1 at 0.1", easeFactor(Ease::OutElastic, 0.1f, 1, 1.0f), 1.25f},
      {"out-elastic A=1 at 0.25", easeFactor(Ease::OutElastic, 0.25f, 1, 1.0f), 0.911612f},
      {"out-elastic A=1 at 0.5", easeFactor(Ease::OutElastic, 0.5f, 1, 1.0f), 1.015625f},
      // The default period scales with the duration, so the curve does not depend on it.
      {"out-elastic 3 s at 0.1", easeFactor(Ease::OutElastic, 0.1f, 3.0f), 1.846140f},
      {"out-elastic 0.4 s at 0.25", easeFactor(Ease::OutElastic, 0.25f, 0.4f), 0.700844f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, kTolerance) << c.what;
}

TEST(Ease, OvershootPeaks) {
  float backPeak = 0, backPeakAt = 0, elasticPeak = 0, elasticPeakAt = 0;
  // The scan moves in steps of 0.0001, so the 0.001 allowed for a peak's place is ten steps wide.
  // The strict comparison keeps the first of several equal highest points.
  for (int i = 0; i <= 10000; ++i) {
    float u = float(i) / 10000;
    if (float f = easeFactor(Ease::OutBack, u); f > backPeak) {
      backPeak = f;
      backPeakAt = u;
    }
    if (float f = easeFactor(Ease::OutElastic, u); f > elasticPeak) {
      elasticPeak = f;
      elasticPeakAt = u;
    }
  }
  EXPECT_NEAR(backPeak, 1.1f, 1e-4f);
  EXPECT_NEAR(backPeakAt, 0.58f, 1e-3f);
  EXPECT_NEAR(elasticPeak, 1.8673f, 1e-3f);
  EXPECT_NEAR(elasticPeakAt, 0.09f, 1e-3f);
}

TEST(Ease, ElasticWithAGivenPeriodDependsOnTheDuration) {
  // Period 0.3 s on a 1 s tween is the default curve; on a 2 s tween it swings twice as often.
  EXPECT_NEAR(easeFactor(Ease::OutElastic, 0.25f, 1.0f, kDefaultEaseOvershoot, 0.3f), 0.700844f,
              kTolerance);
  // A period of 0.6 s on a 2 s tween is the same share, 0.3, as the default, so both calls must
  // agree.
  EXPECT_NEAR(easeFactor(Ease::OutElastic, 0.125f, 2.0f, kDefaultEaseOvershoot, 0.6f),
              easeFactor(Ease::OutElastic, 0.125f), kTolerance);
  // The period stays at 0.3 s while the duration doubles, so the value must clearly leave the one
  // found at 1 s.
  EXPECT_GT(
      std::fabs(easeFactor(Ease::OutElastic, 0.25f, 2.0f, kDefaultEaseOvershoot, 0.3f) - 0.700844f),
      0.01f);
}

}  // namespace
}  // namespace engine
