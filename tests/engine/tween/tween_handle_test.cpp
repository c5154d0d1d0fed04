/*
 * Tween handles are checked in each state a caller may hold them: empty, shared by copies,
 * started, and finished. A handle refers to a tween without owning a separate one, so copies act
 * on the same tween, and calls on an empty or finished handle must have no effect. The tests
 * create tweens on a world's transforms and step it in 0.1 s frames.
 */
#include "engine/tween/tween_handle.h"

#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

class TweenHandleTest : public TweenFixture {};

TEST_F(TweenHandleTest, EmptyHandleDoesNothing) {
  TweenHandle h;
  EXPECT_FALSE(h.isActive());
  EXPECT_FALSE(h.isPlaying());
  EXPECT_EQ(h.get(), nullptr);
  // Chaining on an empty handle must work, so each setter has to return a usable handle. The
  // callback fails the test if the kill with completion below runs it.
  h.setEase(Ease::Linear).setDelay(1).setLoops(2).onComplete([] { FAIL(); });
  h.pause();
  h.play();
  h.kill(true);
}

TEST_F(TweenHandleTest, CopiesShareOneTween) {
  Transform& t = spawn();
  TweenHandle a = tween::moveX(t, 1, 1);
  TweenHandle b = a;
  b.setEase(Ease::Linear);
  // Half of the 1 s gives 0.5 only if the linear ease set through the copy reached the shared
  // tween.
  run(5);
  EXPECT_NEAR(t.position().x, 0.5f, kTolerance);
  a.kill();
  EXPECT_FALSE(b.isActive());
}

TEST_F(TweenHandleTest, FinishedHandleIgnoresSettersAndStaysSafeAfterTheTweenIsFreed) {
  Transform& t = spawn();
  int completes = 0;
  TweenHandle h = tween::moveX(t, 1, 0.2f);
  h.onComplete([&] { ++completes; });
  run(5);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.isActive());
  // Adding 10 instead of 1 makes a callback wrongly accepted here stand out in the final count.
  h.setLoops(-1).onComplete([&] { completes += 10; });
  h.kill(true);
  run(5);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenHandleTest, TimingSettersAfterStartAreIgnored) {
  Transform& t = spawn();
  TweenHandle h = tween::moveX(t, 10, 1).setEase(Ease::Linear);
  // The tween has to be running before the setters are tried, since the same calls before the
  // start would count.
  run(2);
  EXPECT_TRUE(h.get()->isStarted());
  h.setDelay(5).setSpeedBased();
  run(3);
  // Five frames at 10 units a second. An accepted delay or a new duration would have left x
  // elsewhere.
  EXPECT_NEAR(t.position().x, 5, kTolerance);
  EXPECT_FLOAT_EQ(h.get()->duration(), 1);
}

TEST_F(TweenHandleTest, LoopsOfZeroMeanOneAndBelowMinusOneMeanEndless) {
  Transform& a = spawn();
  Transform& b = spawn();
  TweenHandle once = tween::moveX(a, 1, 0.5f).setLoops(0);
  TweenHandle endless = tween::moveX(b, 1, 0.5f).setLoops(-7);
  // One second covers two cycles of 0.5 s: the tween with 0 loops has ended by then, and the one
  // with -7 goes on.
  run(10);
  EXPECT_FALSE(once.isActive());
  EXPECT_TRUE(endless.isActive());
}

}  // namespace
}  // namespace engine
