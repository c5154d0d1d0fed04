/*
 * Checks how a 2D body moves through fixed physics steps and how its pose stays in line with its
 * object's transform. Tests build a PhysicsScene, add colliders and bodies, advance it with frames
 * or world.step, and read the pose back. At normal time scale frames(1) runs one fixed step of
 * 0.02 s, and the expected numbers build on that. A target given to movePosition waits for the
 * step, while setPosition and a moved transform show at once. The last test replays one script
 * twice and compares the results exactly.
 */
#include "engine/physics/rigidbody2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/physics_scene.h"
#include "tests/support/probe.h"

namespace engine {
namespace {

using testing_physics::PhysicsScene;

// Drops z so that a transform can be compared with the 2D position of its body.
Vec2 xy(const Transform& t) {
  return {t.position().x, t.position().y};
}

TEST(RigidbodyTest, DynamicBodyFallsAndWritesItsPoseBack) {
  PhysicsScene s;
  Rigidbody2D* rb = s.body(s.circle("ball", {1, 10, 0.5f}, 0.5f));
  s.frames(1);
  // One semi-implicit step: v = g dt, then y -= v dt.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-5f);
  EXPECT_NEAR(rb->transform().position().y, 10 - 9.81f * 0.02f * 0.02f, 1e-5f);
  EXPECT_EQ(rb->transform().position().z, 0.5f);  // depth kept
  EXPECT_EQ(rb->position(), xy(rb->transform()));
  // With the first step that makes 50, or one second. The drop is 9.81 * 0.0004 * (1 + 2 + ... +
  // 50), about 5.0, so y ends near 5.
  s.frames(49);
  EXPECT_LT(rb->position().y, 6);
  EXPECT_EQ(rb->position().x, 1);
}

TEST(RigidbodyTest, ABodyMadeWithoutGravityFloatsAndOneGivenItLaterFalls) {
  PhysicsScene s;
  Rigidbody2D* floating = s.body(s.circle("ball", {0, 0, 0}, 0.5f), RigidbodyType2D::Dynamic, 0);
  Rigidbody2D* later = s.body(s.circle("balloon", {3, 0, 0}, 0.5f), RigidbodyType2D::Dynamic, 0);
  s.frames(50);
  EXPECT_EQ(floating->position(), (Vec2{0, 0}));
  EXPECT_EQ(later->position(), (Vec2{3, 0}));
  // The new scale has to reach a body that has hung still for 50 steps. The next 50 at full
  // gravity take it down about 5 units, past the -4 limit; a scale read only at creation would
  // leave it at 0.
  later->gravityScale = 1;
  s.frames(50);
  EXPECT_EQ(floating->position(), (Vec2{0, 0}));
  EXPECT_LT(later->position().y, -4);
}

TEST(RigidbodyTest, BallComesToRestOnAStaticFloor) {
  PhysicsScene s;
  s.box("floor", {0, -0.5f, 0}, {20, 1});  // top at y = 0
  Rigidbody2D* rb = s.body(s.circle("ball", {0, 3, 0}, 0.5f));
  // 150 steps are 3 s. Falling the 2.5 units to the floor takes about 0.7 s, which leaves the rest
  // for settling.
  s.frames(150);
  // Resting on the floor; the simulation keeps a skin of about a centimetre.
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
}

TEST(RigidbodyTest, MovingTheTransformByCodeTeleportsTheBody) {
  PhysicsScene s;
  Rigidbody2D* rb = s.body(s.circle("ball", {0, 0, 0}, 0.5f), RigidbodyType2D::Dynamic, 0);
  rb->setVelocity({1, 0});
  s.frames(1);
  // The new pose must show on the body with no step in between, and the velocity must survive it,
  // so the next step goes on from 5 to 5 + 1 * 0.02 = 5.02.
  rb->transform().setPosition({5, 5, 0});
  EXPECT_EQ(rb->position(), (Vec2{5, 5}));
  EXPECT_NEAR(rb->velocity().x, 1, 1e-6f);  // keeps moving
  s.frames(1);
  EXPECT_NEAR(rb->position().x, 5.02f, 1e-5f);
  rb->setPosition({-1, -1});
  EXPECT_EQ(rb->position(), (Vec2{-1, -1}));
}

TEST(RigidbodyTest, MovePositionTakesEffectAtTheNextStepOnly) {
  PhysicsScene s;
  Rigidbody2D* kinematic = s.body(s.box("claw", {0, 0, 0}, {1, 1}), RigidbodyType2D::Kinematic);
  Rigidbody2D* dynamic = s.body(s.circle("ball", {5, 0, 0}, 0.5f));
  s.frames(1);
  // One step of gravity has already pulled the ball down, so the waiting move is compared with
  // this saved position and not with the start.
  Vec2 before = dynamic->position();
  kinematic->movePosition({1.5f, -0.5f});
  dynamic->movePosition({6, 1});
  // Nothing moves before the step.
  EXPECT_EQ(kinematic->position(), (Vec2{0, 0}));
  EXPECT_EQ(xy(kinematic->transform()), (Vec2{0, 0}));
  EXPECT_EQ(dynamic->position(), before);
  s.frames(1);
  EXPECT_NEAR(kinematic->position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(kinematic->position().y, -0.5f, 1e-5f);
  EXPECT_NEAR(kinematic->transform().position().x, 1.5f, 1e-5f);
  // Gravity and drag are left out of the move; the body's own velocity comes back after it.
  EXPECT_NEAR(dynamic->position().x, 6, 1e-5f);
  EXPECT_NEAR(dynamic->position().y, 1, 1e-5f);
  // The move covered 1.5 units in 0.02 s, a speed of 75. If that speed stayed on the kinematic
  // body, it would drift on through the steps below.
  EXPECT_NEAR(kinematic->velocity().x, 0, 1e-6f);
  EXPECT_NEAR(dynamic->velocity().x, 0, 1e-6f);
  // Without a new move, the kinematic body stays put.
  s.frames(3);
  EXPECT_NEAR(kinematic->position().x, 1.5f, 1e-5f);
}

TEST(RigidbodyTest, LastMoveBeforeAStepWins) {
  PhysicsScene s;
  Rigidbody2D* rb = s.body(s.box("claw", {0, 0, 0}, {1, 1}), RigidbodyType2D::Kinematic);
  rb->movePosition({1, 0});
  // Replaces the first target. A sum of the two would end at (1, 1).
  rb->movePosition({0, 1});
  s.frames(1);
  EXPECT_NEAR(rb->position().x, 0, 1e-5f);
  EXPECT_NEAR(rb->position().y, 1, 1e-5f);
}

// A maze corridor: a wall at x in [1.9, 2.1] between the ball and where the finger goes.
class MazeTest : public ::testing::Test {
 protected:
  // The ball's centre can get as far as 1.9 - 0.25 = 1.65 before it touches the wall. The
  // underside of the top box is at y = 1.0, clear of the straight path, and with gravity scale 0
  // the ball moves only when it is told to.
  MazeTest() {
    s.box("wall", {2, 0, 0}, {0.2f, 4});
    s.box("top", {0, 1.1f, 0}, {6, 0.2f});
    ball = s.body(s.circle("ball", {0, 0, 0}, 0.25f), RigidbodyType2D::Dynamic, 0);
  }
  PhysicsScene s;
  Rigidbody2D* ball;
};

TEST_F(MazeTest, FingerDraggedPastTheWallLeavesTheBallShortOfIt) {
  for (int i = 1; i <= 60; ++i) {
    // The target advances 0.1 a step, reaches 4.0 at i = 40 and stays there for the last 20 steps,
    // so the ball is still being pulled at the wall when it is measured.
    ball->movePosition({std::fmin(0.1f * float(i), 4.0f), 0});
    s.frames(1);
  }
  float x = ball->transform().position().x;
  EXPECT_LT(x, 1.9f - 0.25f + 0.001f);
  // The lower bound rules out a ball that stopped early or was thrown back.
  EXPECT_GT(x, 1.5f);
}

TEST_F(MazeTest, FingerJumpingAcrossTheWallDoesNotTunnel) {
  for (int i = 0; i < 20; ++i) {
    // The wall is 0.2 thick and the move is 4 units in a single step, so looking at the end
    // position alone would find free space behind the wall. Asking 20 times also shows that the
    // ball is not worked through bit by bit.
    ball->movePosition({4, 0});
    s.frames(1);
  }
  EXPECT_LT(ball->position().x, 1.9f - 0.25f + 0.001f);
  // Along the wall it still slides freely.
  for (int i = 1; i <= 10; ++i) {
    // x = 1.6 stays 0.05 short of contact, and y goes down 0.1 a step to -1, still beside the
    // wall, which ends at y = -2.
    ball->movePosition({1.6f, -0.1f * float(i)});
    s.frames(1);
  }
  EXPECT_NEAR(ball->position().y, -1, 0.02f);
}

TEST(RigidbodyTest, TimeScaleZeroRunsNoStepAndMovesNothing) {
  PhysicsScene s;
  s.box("floor", {0, -0.5f, 0}, {20, 1});
  Rigidbody2D* rb = s.body(s.circle("ball", {0, 3, 0}, 0.5f));
  Rigidbody2D* claw = s.body(s.box("claw", {5, 0, 0}, {1, 1}), RigidbodyType2D::Kinematic);
  // The counter tells "no step ran" apart from "steps ran but nothing moved".
  auto* probe = rb->gameObject().addComponent<testing_support::Probe>();
  s.world.setTimeScale(0);
  claw->movePosition({7, 0});
  s.frames(100);
  EXPECT_EQ(probe->fixedUpdates, 0);
  EXPECT_EQ(rb->position(), (Vec2{0, 3}));
  EXPECT_EQ(xy(rb->transform()), (Vec2{0, 3}));
  EXPECT_EQ(claw->position(), (Vec2{5, 0}));
  s.world.setTimeScale(1);
  s.frames(1);
  EXPECT_EQ(probe->fixedUpdates, 1);
  EXPECT_NEAR(claw->position().x, 7, 1e-5f);  // the waiting move runs at the first step
}

TEST(RigidbodyTest, FreezeRotationAndFrozenAxes) {
  PhysicsScene s;
  // The ramp falls to the right. Its surface is near y = 1.26 at x = -2 and y = -0.2 at x = 2, so
  // both boxes drop onto a slope that tilts them unless rotation is frozen. It ends before x = 5,
  // clear of the column at x = 8.
  s.box("ramp", {0, 0, 0}, {10, 1})->transform().setEulerAngles({0, 0, -20});
  Rigidbody2D* free = s.body(s.box("free", {-2, 2, 0}, {0.5f, 0.5f}));
  Rigidbody2D* upright = s.body(s.box("upright", {2, 2, 0}, {0.5f, 0.5f}));
  upright->setFreezeRotation(true);
  Rigidbody2D* column = s.body(s.circle("column", {8, 2, 0}, 0.5f));
  // Holds y against gravity and leaves x free: 60 steps at speed 1 are 1.2 s, which takes the
  // column from 8 to about 9.2.
  column->constraints = RigidbodyConstraints2D::FreezePositionY;
  column->setVelocity({1, 0});
  s.frames(60);
  EXPECT_NE(free->rotation(), 0.0f);
  EXPECT_EQ(upright->rotation(), 0.0f);
  EXPECT_NEAR(upright->transform().eulerAngles().z, 0, 1e-4f);
  EXPECT_NEAR(column->position().y, 2, 1e-5f);
  EXPECT_GT(column->position().x, 8.5f);
}

TEST(RigidbodyTest, CollidersOnChildrenMoveWithTheBody) {
  PhysicsScene s;
  GameObject* cart = s.object("cart", {0, 0, 0});
  auto* rb = cart->addComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  GameObject* seat = s.object("seat", {1, 0, 0}, &cart->transform());
  seat->addComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
  // No step has run yet, so the query itself has to find the new child collider.
  EXPECT_EQ(s.physics().overlapPoint({1, 0})->gameObject().name(), "seat");
  rb->movePosition({0, 1.5f});
  s.frames(1);
  EXPECT_NEAR(seat->transform().position().y, 1.5f, 1e-5f);
  // The collider has to leave its old place as well as turn up at the new one.
  EXPECT_EQ(s.physics().overlapPoint({1, 0}), nullptr);
  EXPECT_EQ(s.physics().overlapPoint({1, 1.5f})->gameObject().name(), "seat");
  // Without its body the collider stays where it is, as a static one.
  rb->setEnabled(false);
  EXPECT_EQ(s.physics().overlapPoint({1, 1.5f})->gameObject().name(), "seat");
  EXPECT_EQ(s.physics().overlapPoint({1, 1.5f})->attachedRigidbody(), nullptr);
}

// The same little scene, scripted the same way, must end the same to the last bit.
std::vector<Vec2> runScript() {
  PhysicsScene s;
  s.box("floor", {0, -0.5f, 0}, {20, 1});
  s.box("plank", {1, 2, 0}, {4, 0.2f})->transform().setEulerAngles({0, 0, 15});
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < 6; ++i) {
    bodies.push_back(
        s.body(s.circle("ball", {-1.5f + 0.6f * float(i), 4 + 0.3f * float(i), 0}, 0.25f)));
  }
  bodies.push_back(s.body(s.box("crate", {3, 6, 0}, {0.6f, 0.6f})));
  Rigidbody2D* pusher =
      s.body(s.box("pusher", {-4, 0.3f, 0}, {0.5f, 0.5f}), RigidbodyType2D::Kinematic);
  // 240 frames of 1/60 s make 4 s. A frame is shorter than the 0.02 s step, so the two do not line
  // up one to one, and the handling of leftover time has to repeat too. The pusher's target runs
  // from -4 to -4 + 0.02 * 239 = 0.78.
  for (int frame = 0; frame < 240; ++frame) {
    pusher->movePosition({-4 + 0.02f * float(frame), 0.3f});
    s.world.step(1.0f / 60.0f);
  }
  std::vector<Vec2> out;
  for (Rigidbody2D* rb : bodies) out.push_back(xy(rb->transform()));
  out.push_back(pusher->position());
  return out;
}

TEST(RigidbodyTest, SameScriptTwiceGivesTheSamePositions) {
  std::vector<Vec2> first = runScript();
  std::vector<Vec2> second = runScript();
  // Stops the test on a length mismatch, because the loop indexes both lists by the size of the
  // first.
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i], second[i]) << "body " << i;
  }
  EXPECT_LT(first[0].y, 4);  // something did happen
}

}  // namespace
}  // namespace engine
