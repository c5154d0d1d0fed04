/*
 * Checks the calls that build tweens for position, rotation, scale, jumps, colours and plain
 * numbers by stepping a world and comparing the values on the way and at the end. A test makes its
 * targets, starts the tweens and then steps. Start values are read on the first update, so late
 * moves and the switch to speed have to come before it. Unless a test sets another ease, progress
 * follows 1 - (1 - t)^2, so run(5), half of a one-second tween, shows 0.75 of the change.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// Stands in for anything that shows a colour.
struct Tint : Component {
  // The fade test counts on white having alpha 1: halfway to 0 it expects 0.25.
  Color color = Color::white();
};

class TweensTest : public TweenFixture {
 protected:
  // Frames until the tween completes, at most `limit`.
  int framesToComplete(TweenHandle h, float delta, int limit = 1000) {
    bool done = false;
    h.onComplete([&done] { done = true; });
    for (int frame = 1; frame <= limit; ++frame) {
      world.step(delta);
      if (done) return frame;
    }
    return -1;
  }
};

// Two tweens share one Transform and write one axis apiece, so neither undoes the other: halfway x
// is 1 + 4 * 0.75 = 4 and y is 2 - 2 * 0.75 = 0.5.
TEST_F(TweensTest, MoveXAndMoveYCombine) {
  Transform& t = spawn({1, 2, 0});
  tween::moveX(t, 5, 1);
  tween::moveY(t, 0, 1);
  run(5);
  EXPECT_TRUE(near(t.position(), {4, 0.5f, 0}));
  run(5);
  // Compared exactly, not with near: a finished tween has to land on its target with no rounding
  // left from the steps.
  EXPECT_EQ(t.position(), Vec3(5, 0, 0));
}

TEST_F(TweensTest, MoveReadsItsStartOnTheFirstUpdate) {
  Transform& t = spawn();
  tween::move(t, {10, 0, 4}, 1);
  t.setPosition({6, 0, 0});  // after creation, before the first update
  run(5);
  // x runs from 6 to 10 and reads 9. A start taken at creation would give 10 * 0.75 = 7.5.
  EXPECT_TRUE(near(t.position(), {6 + 4 * 0.75f, 0, 3}));
}

TEST_F(TweensTest, WorldAndLocalMovesUnderAScaledParent) {
  Transform& parent = spawn({10, 0, 0}, "Parent");
  parent.setLocalScale({2, 2, 1});
  Transform& world_child = spawn({10, 0, 0}, "WorldChild");
  // Parenting keeps the world position, so under a parent that is also at x 10 the local position
  // becomes 0.
  world_child.setParent(&parent);
  Transform& local_child = spawn({10, 0, 0}, "LocalChild");
  local_child.setParent(&parent);

  tween::move(world_child, {14, 2, 0}, 1);
  tween::localMove(local_child, {1, 1, 0}, 1);
  tween::localMoveX(world_child, 0, 1);  // later, so it wins on local x
  run(5);
  // The local x tween started from the 0.38 the world move wrote in the same pass (local units
  // are world units / 2), and writes last.
  EXPECT_NEAR(world_child.localPosition().x, 0.38f * 0.25f, kTolerance);
  // The local tween overrides x alone; y still follows the world move, 2 * 0.75.
  EXPECT_NEAR(world_child.position().y, 1.5f, kTolerance);
  // Local 0.75 is doubled by the parent's scale: 10 + 2 * 0.75 = 11.5.
  EXPECT_TRUE(near(local_child.position(), {11.5f, 1.5f, 0}));
  run(5);
  // World x ends at 10 and not 14, because local x 0 sits on the parent.
  EXPECT_TRUE(near(world_child.position(), {10, 2, 0}));
  EXPECT_TRUE(near(local_child.localPosition(), {1, 1, 0}));
}

TEST_F(TweensTest, LocalMoveYWritesOnlyY) {
  Transform& t = spawn({3, 4, 5});
  tween::localMoveY(t, 0, 1);
  tween::moveX(t, 0, 1);
  run(10);
  EXPECT_EQ(t.localPosition(), Vec3(0, 0, 5));
}

// ShortestWay turns along the smaller arc, FullTurns by the plain difference. From 0 to 270 the
// first goes -90 and passes 337.5 at a quarter, the second goes +270 and passes 67.5. An exact
// half turn goes upwards: 10 to 190 passes 55. The last case turns from 330 down to 0, so a
// quarter is 330 - 82.5 = 247.5.
TEST_F(TweensTest, RotationModes) {
  const struct {
    float start, target;
    RotateMode mode;
    float quarter;  // angle after a quarter of the duration, linear ease
    float end;
  } cases[] = {
      {350, 10, RotateMode::ShortestWay, 355, 10}, {0, 270, RotateMode::ShortestWay, 337.5f, 270},
      {0, 270, RotateMode::FullTurns, 67.5f, 270}, {0, 720, RotateMode::FullTurns, 180, 0},
      {10, 190, RotateMode::ShortestWay, 55, 190}, {0, -90, RotateMode::ShortestWay, 337.5f, 270},
      {-30, 0, RotateMode::FullTurns, 247.5f, 0},  // starts from 330 as read back
  };
  for (const auto& c : cases) {
    World w;
    Transform& t = w.createObject()->transform();
    t.setEulerAngles({0, 0, c.start});
    tween::rotate(t, {0, 0, c.target}, 1, c.mode).setEase(Ease::Linear);
    std::string what = std::to_string(c.start) + " to " + std::to_string(c.target) +
                       (c.mode == RotateMode::FullTurns ? " full turns" : " shortest way");
    for (int i = 0; i < 25; ++i) w.step(0.01f);
    // deltaAngle compares across the wrap, so an angle read back just below 360 still matches 0.
    EXPECT_NEAR(deltaAngle(t.eulerAngles().z, c.quarter), 0, 1e-3f) << what;
    for (int i = 0; i < 75; ++i) w.step(0.01f);
    EXPECT_NEAR(deltaAngle(t.eulerAngles().z, c.end), 0, 1e-3f) << what;
  }
}

TEST_F(TweensTest, LocalRotateUnderARotatedParent) {
  Transform& parent = spawn({}, "Parent");
  parent.setEulerAngles({0, 0, 90});
  Transform& child = spawn({}, "Child");
  child.setParent(&parent);
  tween::localRotate(child, {0, 0, 45}, 1);
  run(10);
  EXPECT_NEAR(child.localEulerAngles().z, 45, 1e-3f);
  EXPECT_NEAR(child.eulerAngles().z, 135, 1e-3f);

  tween::rotate(child, {0, 0, 0}, 1);
  run(10);
  EXPECT_NEAR(deltaAngle(child.eulerAngles().z, 0), 0, 1e-3f);
  // World angle 0 under a parent at 90 is -90 locally, which reads back as 270.
  EXPECT_NEAR(child.localEulerAngles().z, 270, 1e-3f);
}

TEST_F(TweensTest, ScaleUniformIncludesZ) {
  Transform& t = spawn();
  tween::scale(t, 0, 1);
  run(5);
  EXPECT_TRUE(near(t.localScale(), {0.25f, 0.25f, 0.25f}));
  // Stops the first tween at 0.25, so the second starts there and is alone in writing the scale.
  tween::kill(t);
  tween::scale(t, Vec3{1, 2, 1}, 0.5f);
  run(5);
  EXPECT_EQ(t.localScale(), Vec3(1, 2, 1));
}

// Eased progress p drives the whole path. At 0.5 s of 2 s p is 0.4375, so x is 4p = 1.75; two hops
// make 2p = 0.875 of the first hop, whose height is 4 * 0.875 * 0.125 = 0.4375. A climb to the end
// height is eased once more: at p = 0.75 it has covered 0.9375 of the 2 units.
TEST_F(TweensTest, JumpFollowsItsPath) {
  const struct {
    Vec3 end;
    float time;
    Vec3 expected;
  } cases[] = {
      {{4, 0, 0}, 0.5f, {1.75f, 0.4375f, 0}},
      {{4, 0, 0}, 1.0f, {3, 1, 0}},  // top of the second hop at half the duration
      {{4, 0, 0}, 1.5f, {3.75f, 0.4375f, 0}},
      {{4, 0, 0}, 2.0f, {4, 0, 0}},
      {{4, 2, 0}, 1.0f, {3, 1 + 2 * 0.9375f, 0}},
      {{4, 2, 0}, 2.0f, {4, 2, 0}},
  };
  for (const auto& c : cases) {
    World w;
    Transform& t = w.createObject()->transform();
    tween::jump(t, c.end, 1, 2, 2);
    // Adding 0.5 rounds to the nearest frame; a quotient slightly under a whole number would
    // otherwise lose one.
    int frames = int(c.time / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) w.step(kFrame);
    EXPECT_TRUE(near(t.position(), c.expected)) << "to " << c.end << " at " << c.time << " s";
  }
}

TEST_F(TweensTest, JumpPeaksAtItsHeightOncePerHop) {
  const struct {
    int jumps;
    int hops;  // below 1 counts as 1
  } cases[] = {{1, 1}, {3, 3}, {0, 1}};
  for (const auto& c : cases) {
    World w;
    Transform& t = w.createObject()->transform();
    t.setPosition({0, 2, 0});
    tween::jump(t, {5, 2, 0}, 0.75f, c.jumps, 1);
    // The start height goes in first, so that the first sample after it has a left neighbour.
    std::vector<float> ys{2};
    for (int i = 0; i < 1000; ++i) {
      w.step(0.001f);
      ys.push_back(t.position().y);
    }
    int peaks = 0;
    for (size_t i = 1; i + 1 < ys.size(); ++i) {
      // Strict on the left and not on the right, so a top made of two equal samples counts once.
      if (ys[i] > ys[i - 1] && ys[i] >= ys[i + 1]) ++peaks;
    }
    EXPECT_EQ(peaks, c.hops) << c.jumps << " jumps";
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 2.75f, 1e-3f) << c.jumps << " jumps";
    EXPECT_EQ(t.position(), Vec3(5, 2, 0));
  }
}

// The last number given to a tween is its duration until setSpeedBased makes it a speed. The
// duration then becomes the change divided by it, such as 5 units at 2 giving 2.5 s.
TEST_F(TweensTest, SpeedBasedDurationIsChangeOverSpeed) {
  Tint* tint = world.createObject("Tinted")->addComponent<Tint>();
  float volume = 2;
  Transform& mover = spawn();
  Transform& sideways = spawn({0, 40, 0});
  Transform& turner = spawn();
  turner.setEulerAngles({0, 0, 350});
  Transform& jumper = spawn();
  const struct {
    const char* what;
    TweenHandle tween;
    float seconds;
  } cases[] = {
      {"move 5 units at 2", tween::move(mover, {3, 4, 0}, 2), 2.5f},
      {"move-x counts x only", tween::moveX(sideways, -3, 1.5f), 2},
      {"rotate 20 degrees at 10", tween::rotate(turner, {0, 0, 10}, 10), 2},
      {"a number by 3 at 3",
       tween::value(
           *tint, [&] { return volume; }, [&](float v) { volume = v; }, -1, 3),
       1},
      {"colour: 1/speed whatever the change",
       tween::color(
           *tint, [tint] { return tint->color; }, [tint](const Color& c) { tint->color = c; },
           Color::clear(), 4),
       0.25f},
  };
  // A jump keeps its given duration.
  TweenHandle jump = tween::jump(jumper, {10, 0, 0}, 1, 1, 1).setSpeedBased();
  // The table is const, so the setter is called on a copy of the handle, which refers to the same
  // tween.
  for (const auto& c : cases) TweenHandle(c.tween).setSpeedBased();

  const float delta = 0.05f;
  std::vector<int> completedAt(std::size(cases), -1);
  int jumpDoneAt = -1;
  for (size_t i = 0; i < std::size(cases); ++i) {
    TweenHandle(cases[i].tween).onComplete([&completedAt, i, this] {
      completedAt[i] = int(world.time().frameCount);
    });
  }
  jump.onComplete([&] { jumpDoneAt = int(world.time().frameCount); });
  // The change is known once the start has been read, so durations are checked after one step.
  // Even the shortest tween, 0.25 s, is still active then.
  world.step(delta);
  for (const auto& c : cases) {
    ASSERT_TRUE(c.tween.isActive()) << c.what;
    EXPECT_NEAR(c.tween.get()->duration(), c.seconds, 1e-5f) << c.what;
  }
  run(100, delta);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(completedAt[i], int(cases[i].seconds / delta + 0.5f)) << cases[i].what;
  }
  // 1 s in steps of 0.05 is 20 frames; 10 units at speed 1 would have taken 200.
  EXPECT_EQ(jumpDoneAt, 20);
}

TEST_F(TweensTest, ColourIsNotClamped) {
  Tint* tint = world.createObject("Tinted")->addComponent<Tint>();
  tint->color = Color::black();
  auto get = [tint] { return tint->color; };
  auto set = [tint](const Color& c) { tint->color = c; };
  tween::color(*tint, get, set, {1, 0.5f, 0, 0}, 1).setEase(Ease::OutBack);
  run(5);
  // OutBack overshoots to about 1.088 at half time, so red passes 1 and alpha drops to about
  // -0.088.
  EXPECT_NEAR(tint->color.r, 1.0876975f, kTolerance);
  EXPECT_NEAR(tint->color.g, 0.5f * 1.0876975f, kTolerance);
  EXPECT_NEAR(tint->color.a, 1 - 1.0876975f, kTolerance);
  run(5);
  EXPECT_EQ(tint->color, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweensTest, FadeKeepsTheCurrentColour) {
  Tint* tint = world.createObject("Tinted")->addComponent<Tint>();
  tween::fade(
      *tint, [tint] { return tint->color; }, [tint](const Color& c) { tint->color = c; }, 0, 1);
  run(3);
  // The fade has to re-read the colour and replace alpha alone; a colour kept from the start would
  // put red back to 1.
  tint->color.r = 0.3f;  // something else recolours the sprite meanwhile
  run(2);
  EXPECT_NEAR(tint->color.a, 0.25f, kTolerance);
  EXPECT_EQ(tint->color.r, 0.3f);
  EXPECT_EQ(tint->color.g, 1.0f);
  EXPECT_TRUE(tween::isTweening(*tint));
  run(5);
  EXPECT_EQ(tint->color, (Color{0.3f, 1, 1, 0}));
}

TEST_F(TweensTest, ValueTweenAndKillByItsTarget) {
  Tint* holder = world.createObject("Speaker")->addComponent<Tint>();
  float volume = 0;
  tween::value(
      *holder, [&] { return volume; }, [&](float v) { volume = v; }, 1, 1);
  run(5);
  EXPECT_NEAR(volume, 0.75f, kTolerance);
  // The tween is found by the component it was created with. Killing it leaves the volume where it
  // was, without a jump to the end value.
  EXPECT_EQ(tween::kill(*holder), 1);
  run(5);
  EXPECT_NEAR(volume, 0.75f, kTolerance);
}

}  // namespace
}  // namespace engine
