/*
 * Checks that a world point counts as on a collider when it lies within the collider's world
 * bounds and the collider is enabled on an active object. No physics step runs in these tests, so
 * the answers have to come from the current transform and flags.
 */
#include "engine/physics/tap_target.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using testing_physics::PhysicsScene;

TEST(TapTargetTest, WorldBoundsWithEdgesIncludedAndOnlyWhileEnabledAndActive) {
  PhysicsScene s;
  BoxCollider2D* sign = s.box("sign", {2, 1, 0}, {2, 1});  // x in [1, 3], y in [0.5, 1.5]
  CircleCollider2D* knob = s.circle("knob", {0, 0, 0}, 1);
  // Turning a circle leaves its bounds at [-1, 1]. Turning the box around it instead would widen
  // them to about 1.37 and let (1.01, 0) in.
  knob->transform().setEulerAngles({0, 0, 30});
  struct Case {
    const Collider2D* target;
    Vec3 point;
    bool expected;
  };
  // The bounds have no depth, so z has to match too: 0.2 off already misses.
  const Case cases[] = {
      {sign, {2, 1, 0}, true},
      {sign, {1, 0.5f, 0}, true},
      {sign, {3, 1.5f, 0}, true},
      {sign, {3.001f, 1, 0}, false},
      {sign, {2, 1, 0.2f}, false},
      {sign, {2, 1, -10}, false},
      // The box of a circle: its corners count too.
      {knob, {0.95f, 0.95f, 0}, true},
      {knob, {1.01f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colliderContainsPoint(*c.target, c.point), c.expected)
        << c.target->gameObject().name() << " at " << c.point;
  }
  sign->setEnabled(false);
  EXPECT_FALSE(colliderContainsPoint(*sign, {2, 1, 0}));
  sign->setEnabled(true);
  sign->gameObject().setActive(false);
  EXPECT_FALSE(colliderContainsPoint(*sign, {2, 1, 0}));
  sign->gameObject().setActive(true);
  EXPECT_TRUE(colliderContainsPoint(*sign, {2, 1, 0}));
}

TEST(TapTargetTest, FollowsATweenedTransformAtOnce) {
  PhysicsScene s;
  BoxCollider2D* coin = s.box("coin", {0, 0, 0}, {1, 1});
  coin->transform().setPosition({4, 0, 0});
  EXPECT_FALSE(colliderContainsPoint(*coin, {0, 0, 0}));
  // The exact corner of the moved box, which spans 3.5 to 4.5 in x.
  EXPECT_TRUE(colliderContainsPoint(*coin, {4.5f, 0.5f, 0}));
}

}  // namespace
}  // namespace engine
