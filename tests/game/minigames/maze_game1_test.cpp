// The maze's steering: the hint's three seconds, the ball taken by a touch and pulled by every
// later hold, walls that no finger gets the ball through, and the goal that takes only the ball.
#include "game/minigames/maze_game1.h"

#include <gtest/gtest.h>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/minigames/ball_collision.h"
#include "tests/game/minigames/minigames_fixture.h"

namespace game::minigames_test {
namespace {

// Plays the maze with finger presses and simulated frames and checks where the ball ends up. A
// test calls build() for the stage, adds walls if it needs them, and lets afterTheHint() run out
// the opening hint, because touches before that do not count. Then the finger pulls, ballAt()
// reads the result, and the goal is judged by the scene loads asked for. The wall limits are
// worked out from kBallRadius, so it must stay the radius given to the collider.
class MazeTest : public MinigamesTest {
 protected:
  static constexpr float kBallRadius = 0.45f;

  // The ball at (-3, 0) and the hint; a goal at (5, 0); walls as the test adds them.
  void build() {
    engine::World::BuildScope build(world);
    ball = body("ball", {-3, 0, 0});
    popup = world.createObject("Hint");
    popup->setActive(false);  // the game shows it itself
    engine::GameObject* goal = box("Goal", {5, 0, 0}, {1, 1});
    goal->getComponent<engine::BoxCollider2D>()->setTrigger(true);
    goal->addComponent<BallCollision>();
    maze = world.createObject("Maze")->addComponent<MazeGame1>();
    maze->objectDragged = ball;
    maze->popup = popup;
  }
  engine::GameObject* body(const std::string& name, Vec3 at) {
    engine::World::BuildScope build(world);
    engine::GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    o->addComponent<engine::CircleCollider2D>()->setRadius(kBallRadius);
    auto* rb = o->addComponent<engine::Rigidbody2D>();
    // With gravity the ball would fall by itself, and the checks that it stays at (-3, 0) would
    // fail.
    rb->gravityScale = 0;
    rb->linearDrag = 8;
    rb->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
    return o;
  }
  engine::GameObject* wall(Vec3 at, Vec2 size) { return box("Wall", at, size); }
  Vec3 ballAt() { return ball->transform().position(); }
  void afterTheHint() {
    runFor(MazeGame1::kPopupSeconds + 0.05f);
    ASSERT_TRUE(maze->popupDone());
  }

  engine::GameObject* ball = nullptr;
  engine::GameObject* popup = nullptr;
  MazeGame1* maze = nullptr;
};

TEST_F(MazeTest, ForTheHintsThreeSecondsEvenATouchOnTheBallIsIgnored) {
  build();
  frame();
  EXPECT_TRUE(popup->activeSelf());
  // The fixture's screen is 1280 x 800, an aspect of 1.6, so 1.5 shows that the maze set the
  // camera itself.
  EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
  runFor(1);
  down(ballAt());
  moveTo({0, 2, 0});
  runFor(1.5f);  // held there, 2.5 s into the game
  EXPECT_EQ(ballAt(), (Vec3{-3, 0, 0}));
  EXPECT_FALSE(maze->ballSelected());
  up();
  runFor(0.6f);
  EXPECT_FALSE(popup->activeSelf()) << "gone after three seconds";
  // This press is about 4 units off the ball, so the ball could follow it only if the earlier
  // touch had been kept.
  down({1, 1, 0});
  moveTo({2, 2, 0});
  runFor(0.5f);
  EXPECT_EQ(ballAt(), (Vec3{-3, 0, 0})) << "the touch during the hint did not count";
  up();
}

TEST_F(MazeTest, OnceTouchedTheBallFollowsEveryHoldWhereverItStarts) {
  build();
  afterTheHint();
  down({0, 3, 0});  // off the ball: nothing yet
  moveTo({1, 3, 0});
  runFor(0.5f);
  up();
  EXPECT_EQ(ballAt(), (Vec3{-3, 0, 0}));

  // The offset is 0.36 long, inside the radius of 0.45, so the press is on the ball but off its
  // middle. If that offset were kept, the ball would end at (-1.3, 0.8) and not at (-1, 1).
  down(ballAt() + Vec3{0.3f, 0.2f, 0});
  EXPECT_TRUE(maze->ballSelected());
  moveTo({-1, 1, 0});
  runFor(0.3f);
  EXPECT_NEAR(Vec3::distance(ballAt(), {-1, 1, 0}), 0, 0.01f)
      << "the ball's middle goes to the finger";
  EXPECT_EQ(ballAt().z, 0);
  up();
  runFor(0.5f);
  const Vec3 rest = ballAt();
  EXPECT_NEAR(Vec3::distance(rest, {-1, 1, 0}), 0, 0.02f) << "let go, it stays about there";

  down({2, -2, 0});  // anywhere now
  runFor(0.3f);
  up();
  EXPECT_NEAR(Vec3::distance(ballAt(), {2, -2, 0}), 0, 0.01f);
}

TEST_F(MazeTest, AFingerThatJumpsAcrossAWallInOneFrameLeavesTheBallOnItsSide) {
  struct Case {
    float thickness;
    Vec3 to;  // where the finger is in the frame after the press
  } cases[] = {
      {0.24f, {1, 0, 0}},   {0.24f, {6, 0.5f, 0}}, {0.05f, {0.5f, 0, 0}},
      {0.05f, {7, -3, 0}},  {0.24f, {40, 0, 0}},  // far off the screen
      {1.0f, {0.6f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wall " << c.thickness << " thick, finger to " << c.to);
    for (auto* root : std::vector<engine::Transform*>(world.roots())) {
      const std::string& n = root->gameObject().name();
      if (n != "Main Camera" && n != "Sound") world.destroy(&root->gameObject());
    }
    frame();
    build();
    // Nine units high, the wall reaches from y -4.5 to 4.5, beyond all the finger's heights, so no
    // pull leads round its end.
    wall({0, 0, 0}, {c.thickness, 9});
    afterTheHint();
    // Where the ball's middle stops when its edge meets the wall: for a thickness of 0.24 that is
    // -(0.12 + 0.45) = -0.57.
    const float limit = -(c.thickness / 2 + kBallRadius);
    down(ballAt());
    moveTo(c.to);
    // Keeps the largest x of all the frames, so a ball that slips through and comes back is caught
    // too.
    float farthest = ballAt().x;
    for (int f = 0; f < 90; ++f) {  // held there for a second and a half
      frame();
      farthest = std::max(farthest, ballAt().x);
    }
    up();
    runFor(0.5f);
    EXPECT_LE(farthest, limit + 0.01f);
    EXPECT_NEAR(ballAt().x, limit, 0.02f) << "pressed against the wall, not through it";
  }
}

TEST_F(MazeTest, AFingerFlickingToAndFroAcrossAWallNeverGetsTheBallThrough) {
  build();
  wall({0, 0, 0}, {0.24f, 9});
  afterTheHint();
  down(ballAt());
  for (int f = 0; f < 120; ++f) {
    // Even frames aim at x 4 and odd ones at x -4. The heights run in cycles of 5 and 7, so the
    // pulls keep crossing the wall at new angles.
    moveTo(f % 2 ? Vec3{-4, float(f % 7) - 3, 0} : Vec3{4, float(f % 5) - 2, 0});
    ASSERT_LE(ballAt().x, -0.12f - kBallRadius + 0.01f) << "frame " << f;
  }
  up();
}

TEST_F(MazeTest, TheGoalTakesOnlyTheBall) {
  build();
  afterTheHint();
  // The crate gets the same collider and body settings as the ball, so the goal cannot tell them
  // apart by physics.
  engine::GameObject* crate = body("crate", {3, 0, 0});
  frame();
  crate->getComponent<engine::Rigidbody2D>()->setVelocity({20, 0});
  runFor(0.5f);
  EXPECT_GT(crate->transform().position().x, 4.0f) << "it went through the goal";
  EXPECT_TRUE(loadsAsked().empty());
  down(ballAt());
  moveTo({5, 0, 0});
  runFor(0.3f);
  up();
  EXPECT_EQ(loadsAsked(), (std::vector<std::string>{"10.Shop"}));
}

}  // namespace
}  // namespace game::minigames_test
