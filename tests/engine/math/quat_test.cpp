/*
 * Pins down numeric conventions of the maths types with exact inputs and small tolerances. The
 * quaternion tests go from Euler degrees to a rotation and back, or apply the rotation to a
 * vector, and so fix the read-back range, the order of the axes and the path slerp takes. The
 * later tests fix which edges count as inside for boxes and rectangles. The tests share no state
 * and can run in any order.
 */
#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

struct EulerCase {
  Vec3 set;
  Vec3 expected;
};

TEST(QuatTest, EulerAnglesReadBackInZeroTo360) {
  const EulerCase cases[] = {
      {{0, 0, -90}, {0, 0, 270}},          {{0, 0, 450}, {0, 0, 90}},  {{0, 0, 100}, {0, 0, 100}},
      {{0, 0, -0.001f}, {0, 0, -0.001f}},  // tiny negatives survive
      {{0, 0, 359.999f}, {0, 0, -0.001f}}, {{30, 0, 0}, {30, 0, 0}},   {{-30, 0, 0}, {330, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},        {{0, 200, 0}, {0, 200, 0}},
  };
  // The comparison is absolute, not modulo 360: 359.999 has to read back as about -0.001, and an
  // answer of 359.999 would miss by 360.
  for (const auto& c : cases) {
    Vec3 got = Quat::euler(c.set).eulerAngles();
    EXPECT_NEAR(got.x, c.expected.x, 2e-3) << "set " << c.set << " got " << got;
    EXPECT_NEAR(got.y, c.expected.y, 2e-3) << "set " << c.set << " got " << got;
    EXPECT_NEAR(got.z, c.expected.z, 2e-3) << "set " << c.set << " got " << got;
  }
}

TEST(QuatTest, SetTo360ReadsNearZero) {
  float z = Quat::euler(0, 0, 360).eulerAngles().z;
  EXPECT_NEAR(z, 0.0f, 0.0058f);
}

TEST(QuatTest, CompositionIsZThenXThenY) {
  // Rotating +x by z=90 gives +y; then x=90 about the fixed x axis takes +y to +z.
  Vec3 v = Quat::euler(90, 0, 90) * Vec3{1, 0, 0};
  EXPECT_NEAR(v.x, 0, 1e-5);
  EXPECT_NEAR(v.y, 0, 1e-5);
  EXPECT_NEAR(v.z, 1, 1e-5);
}

TEST(QuatTest, SlerpTakesTheShortArcAndClamps) {
  // From 350 to 10 is 20 degrees the short way, so halfway is 0; the long way round would give
  // 180.
  EXPECT_NEAR(normalizeEulerComponent(
                  Quat::slerp(Quat::rotationZ(350), Quat::rotationZ(10), 0.5f).eulerAngles().z),
              0.0f, 1e-3);
  // A factor of 1.5 is held at 1 and gives 90; extrapolating would give 135.
  EXPECT_NEAR(Quat::slerp(Quat::rotationZ(0), Quat::rotationZ(90), 1.5f).eulerAngles().z, 90.0f,
              1e-3);
  EXPECT_NEAR(Quat::slerp(Quat::rotationZ(0), Quat::rotationZ(90), 0.5f).eulerAngles().z, 45.0f,
              1e-3);
}

TEST(BoundsTest, ContainsIsInclusiveOnEveryFaceIncludingZ) {
  Bounds b{{0, 0, 0}, {1, 1, 0.1f}};
  EXPECT_TRUE(b.contains({1, 1, 0}));
  EXPECT_FALSE(b.contains({1, 1, 0.2f}));
  EXPECT_FALSE(b.contains({1.0001f, 0, 0}));
  // A negative x extent puts the minimum at 1 and the maximum at -1, so not even the centre is
  // contained.
  Bounds negative{{0, 0, 0}, {-1, 1, 1}};
  EXPECT_FALSE(negative.contains({0, 0, 0}));
}

TEST(BoundsTest, TouchingBoxesIntersect) {
  // a and b share only the corner (1, 1, 0), and both are flat in z, so the overlap test must
  // accept equality on each axis.
  Bounds a = Bounds::fromMinMax({0, 0, 0}, {1, 1, 0});
  Bounds b = Bounds::fromMinMax({1, 1, 0}, {2, 2, 0});
  Bounds c = Bounds::fromMinMax({1.01f, 0, 0}, {2, 1, 0});
  EXPECT_TRUE(a.intersects(b));
  EXPECT_FALSE(a.intersects(c));
}

TEST(RectTest, ContainsIsHalfOpen) {
  Rect r{0, 0, 1, 1};
  EXPECT_TRUE(r.contains({0, 0}));
  EXPECT_FALSE(r.contains({1, 0.5f}));
  EXPECT_FALSE(r.contains({0.5f, 1}));
}

}  // namespace
}  // namespace engine
