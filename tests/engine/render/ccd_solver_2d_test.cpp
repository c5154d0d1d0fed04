/*
 * Checks a cyclic coordinate descent solver, which turns a chain of bones so that the chain's end
 * moves toward the object the solver sits on. The fixture lays two unit bones along +x with the
 * end at (2, 0), places the solver at a target and runs a world step, which does the solving. The
 * angles and the end position are then read from the bones. With the default settings a solve
 * starts from the captured pose, so its result does not depend on the frames before it.
 */
#include "engine/render/ccd_solver_2d.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/bone_2d.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

// Signed z angle of a local rotation, in (-180, 180].
float localAngle(const Transform& t) {
  // Turns an angle such as 270 into -90, so that turns in either direction can be compared
  // directly.
  return deltaAngle(0, t.localEulerAngles().z);
}

// Two bones of length 1 along +x from the origin and an IK object that aims the chain's tip.
class TwoBoneChain : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* rootGo = world.createObject("upper");
    root = &rootGo->transform();
    GameObject* tipGo = world.createObject("lower", root);
    tip = &tipGo->transform();
    tip->setLocalPosition({1, 0, 0});
    // The upper bone ends where its child sits. The lower one has no child, so it needs a length
    // of its own, which puts the chain's end at (2, 0).
    rootGo->addComponent<Bone2D>()->setChild(tip);
    tipGo->addComponent<Bone2D>()->setLength(1);

    GameObject* ik = world.createObject("IK_CCD");
    solver = ik->addComponent<CcdSolver2D>();
    solver->setTargetBone(tip);
    solver->setChainLength(2);
  }
  void aimAt(Vec3 p) { solver->transform().setPosition(p); }
  Vec3 tipPosition() const { return tip->gameObject().getComponent<Bone2D>()->tipPosition(); }

  World world;
  Transform* root = nullptr;
  Transform* tip = nullptr;
  CcdSolver2D* solver = nullptr;
};

TEST_F(TwoBoneChain, ReachesTheChecksOfTheSolver) {
  struct Case {
    const char* label;
    Vec3 target;
    int iterations;
    float damping;
    float rootAngle, tipAngle;
    Vec3 tipAt;
    float tolerance;
  } cases[] = {
      {"undamped single pass", {1, 1}, 1, 0, 0, 90, {1, 1}, 1e-4f},
      {"defaults", {1, 1}, 10, 0.8f, 14.708f, 65.276f, {1.1411f, 1.2387f}, 2e-3f},
      {"one default pass", {1, 1}, 1, 0.8f, 7.413f, 18.720f, {1.8894f, 0.5695f}, 2e-3f},
      {"target on the straight line", {3, 0}, 10, 0.8f, 0, 0, {2, 0}, 1e-4f},
  };
  // The undamped case shows the order of work: the lower bone at (1, 0) turns first, by 90
  // degrees, which puts the end on (1, 1) and leaves the upper bone nothing to do. With damping
  // the turns are smaller: one pass brings the lower bone to 18.72 degrees, ten bring it to
  // 65.276. The cases can share one chain because the straight pose is restored before each solve.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    aimAt(c.target);
    solver->setIterations(c.iterations);
    solver->setDamping(c.damping);
    world.step(1.0f / 60);  // starts (captures the straight pose) and solves after late update
    EXPECT_NEAR(localAngle(*root), c.rootAngle, c.tolerance);
    EXPECT_NEAR(localAngle(*tip), c.tipAngle, c.tolerance);
    render_test::expectVecNear(c.tipAt, tipPosition(), c.tolerance, "tip");
  }
}

TEST_F(TwoBoneChain, DefaultsAreThoseOfTheSolver) {
  EXPECT_EQ(solver->iterations(), 10);
  EXPECT_FLOAT_EQ(solver->damping(), 0.8f);
  EXPECT_FLOAT_EQ(solver->weight(), 1);
  EXPECT_TRUE(solver->restoreDefaultPose());
  EXPECT_TRUE(solver->orientChild());
}

TEST_F(TwoBoneChain, EveryFrameStartsFromTheDefaultPoseSoTheResultRepeats) {
  aimAt({1, 1});
  world.step(1.0f / 60);
  const float first = localAngle(*tip);
  for (int i = 0; i < 5; ++i) world.step(1.0f / 60);
  EXPECT_NEAR(localAngle(*tip), first, 1e-4f);

  // Without the restore, the partial results add up frame after frame.
  solver->setRestoreDefaultPose(false);
  world.step(1.0f / 60);
  // The lower bone now starts from the last result instead of 0, so ten more damped passes take it
  // beyond the angle that repeated before.
  EXPECT_GT(localAngle(*tip), first + 1);
}

TEST_F(TwoBoneChain, HalfWeightTurnsHalfWayAndZeroWeightLeavesThePose) {
  aimAt({1, 1});
  solver->setDamping(0);
  solver->setIterations(1);
  solver->setWeight(0.5f);
  world.step(1.0f / 60);
  // Half of the 90 degrees that one full undamped pass gives.
  EXPECT_NEAR(localAngle(*tip), 45, 1e-3f);

  solver->setWeight(0);
  // A pose written from outside has to survive a weight of 0. Restoring the captured pose would
  // give 0 here, not 10.
  tip->setLocalEulerAngles({0, 0, 10});
  world.step(1.0f / 60);
  EXPECT_NEAR(localAngle(*tip), 10, 1e-4f);
}

TEST_F(TwoBoneChain, OrientChildGivesTheHandTheIkObjectsRotation) {
  GameObject* hand = world.createObject("hand", tip);
  hand->transform().setLocalPosition({1, 0, 0});
  // From here on the lower bone ends at the hand and no longer at its set length.
  tip->gameObject().getComponent<Bone2D>()->setChild(&hand->transform());
  solver->transform().setEulerAngles({0, 0, 30});
  aimAt({1, 1});
  world.step(1.0f / 60);
  // Read as a world angle: the hand has to end at 30 whatever turns the two bones above it made.
  EXPECT_NEAR(deltaAngle(0, hand->transform().eulerAngles().z), 30, 1e-3f);
}

TEST_F(TwoBoneChain, ADisabledSolverLeavesTheBonesAlone) {
  aimAt({1, 1});
  solver->setEnabled(false);
  world.step(1.0f / 60);
  EXPECT_NEAR(localAngle(*tip), 0, 1e-6f);
  solver->setEnabled(true);
  world.step(1.0f / 60);
  EXPECT_GT(localAngle(*tip), 1);
}

TEST_F(TwoBoneChain, AMirroredBoneTurnsTheWayThatReachesTheTarget) {
  // The root bone is flipped on y, so the lower bone turns in a mirrored frame: it must turn
  // the other way round locally to swing toward the target in the world.
  root->setLocalScale({1, -1, 1});
  aimAt({1, 1});
  solver->setDamping(0);
  solver->setIterations(1);
  world.step(1.0f / 60);
  EXPECT_NEAR(localAngle(*tip), -90, 1e-3f);
  render_test::expectVecNear({1, 1, 0}, tipPosition(), 1e-4f, "tip");
}

TEST_F(TwoBoneChain, AChainUnderAFlippedParentReachesTowardTheTarget) {
  GameObject* mirror = world.createObject("mirror");
  mirror->transform().setLocalScale({-1, 1, 1});
  // Passing false keeps the root's local pose, so the mirror turns the chain round to run to (-2,
  // 0). The lower bone then starts at (-1, 0), straight below the target, and one pass is enough.
  root->setParent(&mirror->transform(), false);
  aimAt({-1, 1});
  solver->setDamping(0);
  solver->setIterations(1);
  world.step(1.0f / 60);
  render_test::expectVecNear({-1, 1, 0}, tipPosition(), 1e-4f, "tip");
}

}  // namespace
}  // namespace engine
