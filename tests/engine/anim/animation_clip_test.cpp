/*
 * Checks the timing rules of animation data built in code, without files: how a Curve picks or
 * blends values between keys, how a clip turns the running time of a state into a time within
 * itself, and in what order it keeps its events.
 */
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CurveTest, InterpolatesLinearlyAndHoldsOutsideItsKeys) {
  // Given out of order, with a jump at 2 (two keys at one time).
  Curve<float> curve({{2, 10}, {0, 0}, {1, 4}, {2, 20}, {3, 30}});
  struct Case {
    float time, expected;
  };
  // At 1.5 the value is halfway from 4 to 10, so 7. At exactly 2 the key given later wins, 20, and
  // blending goes on from there: 25 at 2.5. Sorting must therefore keep keys of equal time in the
  // order given.
  for (Case c : std::initializer_list<Case>{
           {-1, 0}, {0, 0}, {0.5f, 2}, {1, 4}, {1.5f, 7}, {2, 20}, {2.5f, 25}, {3, 30}, {9, 30}}) {
    EXPECT_FLOAT_EQ(curve.sample(c.time), c.expected) << "at t=" << c.time;
  }
}

TEST(CurveTest, FlagsAndPathsStepWhileVectorsAndColoursBlend) {
  Curve<bool> flag({{0, true}, {0.5f, false}});
  Curve<std::string> sprite({{0, "a.png"}, {1, "b.png"}});
  Curve<Vec3> position({{0, {0, 0, 0}}, {1, {2, -4, 1}}});
  Curve<Color> colour({{0, {1, 1, 1, 1}}, {1, {0, 0.5f, 1, 0}}});

  // A stepped value changes exactly at its key's time, not before.
  EXPECT_TRUE(flag.sample(0.49f));
  EXPECT_FALSE(flag.sample(0.5f));
  EXPECT_EQ(sprite.sample(0.99f), "a.png");
  EXPECT_EQ(sprite.sample(1), "b.png");
  Vec3 p = position.sample(0.25f);
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.y, -1);
  EXPECT_FLOAT_EQ(p.z, 0.25f);
  Color c = colour.sample(0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.75f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  // A curve without keys gives the type's default value.
  EXPECT_EQ(Curve<Vec3>().sample(1), Vec3());
}

TEST(AnimationClipTest, SampleTimeWrapsLoopingClipsAndClampsOthers) {
  AnimationClip once("once", 2, false);
  AnimationClip looping("loop", 2, true);
  AnimationClip pose("pose", 0, true);
  struct Case {
    double stateTime;
    float once, looping;
  };
  // At its exact end the plain clip stays at 2 while the looping one is back at 0; 7 wraps to 7 -
  // 3 * 2 = 1. The looping clip of zero length must give 0, though there is no length to wrap by.
  for (Case c : std::initializer_list<Case>{
           {0, 0, 0}, {0.5, 0.5f, 0.5f}, {2, 2, 0}, {2.5, 2, 0.5f}, {7, 2, 1}}) {
    EXPECT_FLOAT_EQ(once.sampleTime(c.stateTime), c.once) << "state time " << c.stateTime;
    EXPECT_FLOAT_EQ(looping.sampleTime(c.stateTime), c.looping) << "state time " << c.stateTime;
    EXPECT_FLOAT_EQ(pose.sampleTime(c.stateTime), 0) << "state time " << c.stateTime;
  }
}

TEST(AnimationClipTest, KeepsEventsSortedByTimeInTheOrderAdded) {
  AnimationClip clip("c", 1);
  clip.addEvent({.time = 0.5f, .function = "b"});
  clip.addEvent({.time = 0.1f, .function = "a"});
  clip.addEvent({.time = 0.5f, .function = "c"});
  std::vector<std::string> order;
  for (const auto& e : clip.events()) order.push_back(e.function);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace engine
