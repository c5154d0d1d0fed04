/*
 * The tween manager is driven by stepping a world and checked through positions, callback counts
 * and the number of tweens left. The tests cover delays and loops, killing, pausing, time scales,
 * and targets that disappear while being animated. Unless a test sets a linear ease, the expected
 * positions follow the default out-quad curve, 1 - (1 - u)^2: half the time gives 0.75 and a tenth
 * gives 0.19. Several tests change tweens from inside callbacks, in the middle of the manager's
 * pass.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// Counts what a tween reports.
struct Calls {
  // One counter for each callback, so a test can tell a missing call from a repeated one.
  int start = 0, update = 0, step = 0, complete = 0, kill = 0;
};

// Hooks all five callbacks of a tween to the counters. They hold a reference to calls, so that
// object has to outlive any further callback of the tween.
TweenHandle& record(TweenHandle& h, Calls& calls) {
  return h.onStart([&calls] { ++calls.start; })
      .onUpdate([&calls] { ++calls.update; })
      .onStepComplete([&calls] { ++calls.step; })
      .onComplete([&calls] { ++calls.complete; })
      .onKill([&calls] { ++calls.kill; });
}

class TweenManagerTest : public TweenFixture {};

TEST_F(TweenManagerTest, DelayRunsOnceBeforeTheLoops) {
  Transform& t = spawn();
  Calls calls;
  TweenHandle h = tween::moveX(t, 1, 1);
  h.setLoops(2, LoopType::Restart).setDelay(0.5f);
  record(h, calls);

  const struct {
    int frame;  // total frames of 0.1 s so far
    float x;
    int starts, steps, completes;
  } timeline[] = {
      {4, 0.0f, 0, 0, 0},    // still in the delay: nothing started
      {10, 0.75f, 1, 0, 0},  // half of the first cycle
      {16, 0.19f, 1, 1, 0},  // 0.1 into the second cycle: the delay does not repeat
      {24, 0.99f, 1, 1, 0}, {25, 1.0f, 1, 2, 1},  // 0.5 delay + 2 cycles of 1 s
      {40, 1.0f, 1, 2, 1},
  };
  int frame = 0;
  for (const auto& c : timeline) {
    // The table holds total frames, so only the difference from the previous row is run.
    run(c.frame - frame);
    frame = c.frame;
    EXPECT_NEAR(t.position().x, c.x, kTolerance) << "at frame " << c.frame;
    EXPECT_EQ(calls.start, c.starts) << "at frame " << c.frame;
    EXPECT_EQ(calls.step, c.steps) << "at frame " << c.frame;
    EXPECT_EQ(calls.complete, c.completes) << "at frame " << c.frame;
  }
  EXPECT_EQ(t.position().x, 1.0f) << "the end value exactly";
  // A tween that completes by itself reports its kill once as well.
  EXPECT_EQ(calls.kill, 1);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenManagerTest, StartValueIsReadWhenTheDelayEnds) {
  Transform& t = spawn();
  tween::moveX(t, 10, 1).setDelay(0.5f);
  run(3);
  // At 0.3 s the tween is still in its 0.5 s delay. Had the start been read at creation, the
  // result would begin from 0 instead of 5.
  t.setPosition({5, 0, 0});  // moved by something else before the tween starts
  run(7);
  // One second in all leaves half of the tween's time: from 5 towards 10, 0.75 of the way, is
  // 8.75.
  EXPECT_NEAR(t.position().x, 5 + 5 * 0.75f, kTolerance);
}

TEST_F(TweenManagerTest, LoopTypes) {
  // Incremental cycles each begin where the last one ended, so 1.5 s gives 1 + 0.75 and three
  // cycles end at 3. Restart gives 0.75 at the same moment. A yoyo with three cycles finishes on a
  // forward one and so rests at the end value.
  const struct {
    const char* name;
    LoopType type;
    int loops;
    int frames;
    float x;
    bool done;
  } cases[] = {
      {"yoyo, forward half", LoopType::Yoyo, 2, 5, 0.75f, false},
      // Backwards cycles mirror time: 0.2 s into the way back shows the curve at 0.8.
      {"yoyo, on the way back", LoopType::Yoyo, 2, 12, 0.96f, false},
      {"yoyo, ends at the start", LoopType::Yoyo, 2, 20, 0.0f, true},
      {"yoyo, odd count ends at the end", LoopType::Yoyo, 3, 30, 1.0f, true},
      {"incremental, second cycle", LoopType::Incremental, 3, 15, 1.75f, false},
      {"incremental, ends after three changes", LoopType::Incremental, 3, 30, 3.0f, true},
      {"restart, second cycle", LoopType::Restart, 3, 15, 0.75f, false},
  };
  for (const auto& c : cases) {
    // Each row gets a world of its own, so frames and tweens of earlier rows cannot affect it.
    World w;
    GameObject* go = w.createObject();
    TweenHandle h = tween::moveX(go->transform(), 1, 1);
    h.setLoops(c.loops, c.type);
    for (int i = 0; i < c.frames; ++i) w.step(kFrame);
    EXPECT_NEAR(go->transform().position().x, c.x, kTolerance) << c.name;
    EXPECT_EQ(!h.isActive(), c.done) << c.name;
  }
}

TEST_F(TweenManagerTest, EndlessLoopsNeverComplete) {
  Transform& t = spawn();
  Calls calls;
  TweenHandle h = tween::moveX(t, 1, 1);
  h.setLoops(-1);
  record(h, calls);
  run(100);
  // 100 frames are 10 s, which makes ten cycles of 1 s.
  EXPECT_EQ(calls.step, 10);
  EXPECT_EQ(calls.complete, 0);
  EXPECT_TRUE(tween::isTweening(t));

  // Completing an endless tween has no end to jump to: it is only killed.
  EXPECT_EQ(tween::kill(t, true), 1);
  EXPECT_EQ(calls.complete, 0);
  EXPECT_EQ(calls.kill, 1);
  EXPECT_FALSE(tween::isTweening(t));
}

TEST_F(TweenManagerTest, KillWithoutCompleteLeavesTheValueAndSkipsOnComplete) {
  Transform& t = spawn();
  Calls calls;
  TweenHandle h = tween::moveX(t, 10, 1);
  record(h, calls);
  run(5);
  // The return value is the number of tweens stopped.
  EXPECT_EQ(tween::kill(t), 1);
  EXPECT_FALSE(tween::isTweening(t));
  run(10);
  // The value stays where five frames had brought it, three quarters of the way to 10, although
  // ten more frames have run.
  EXPECT_NEAR(t.position().x, 7.5f, kTolerance);
  EXPECT_EQ(calls.complete, 0);
  EXPECT_EQ(calls.kill, 1);
  EXPECT_EQ(calls.update, 5);
  EXPECT_EQ(tween::kill(t), 0) << "nothing left to kill";
}

TEST_F(TweenManagerTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
  Transform& t = spawn();
  Calls calls;
  TweenHandle h = tween::moveX(t, 10, 1);
  record(h, calls);
  run(3);
  EXPECT_EQ(tween::kill(t, true), 1);
  // Exact, because completion writes the end value itself.
  EXPECT_EQ(t.position().x, 10.0f);
  EXPECT_EQ(calls.complete, 1);
  EXPECT_EQ(calls.kill, 1);
  run(10);
  EXPECT_EQ(calls.complete, 1);
  // Three frames gave three updates; the jump to the end is not reported as another one.
  EXPECT_EQ(calls.update, 3);
}

TEST_F(TweenManagerTest, KillWithCompleteBeforeTheDelayEndsStillReadsTheStart) {
  Transform& t = spawn({2, 0, 0});
  Calls calls;
  TweenHandle h = tween::moveX(t, 1, 1);
  h.setDelay(1).setLoops(3, LoopType::Incremental);
  record(h, calls);
  run(2);
  // Only 0.2 s of the 1 s delay is over, so the start value has not been needed yet. Killing with
  // completion must still read it and report the start before it can work out the end.
  h.kill(true);
  // Three increments of -1 from the start at 2.
  EXPECT_NEAR(t.position().x, -1.0f, kTolerance);
  EXPECT_EQ(calls.start, 1);
  EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenManagerTest, PauseThenPlayFinishesTheRemainingTime) {
  Transform& t = spawn();
  Calls calls;
  TweenHandle h = tween::moveX(t, 10, 1);
  h.setEase(Ease::Linear);
  record(h, calls);
  run(3);
  EXPECT_EQ(tween::pause(t), 1);
  // These five frames must not count: three played frames at 1 unit each leave x at 3.
  run(5);
  EXPECT_NEAR(t.position().x, 3, kTolerance);
  EXPECT_TRUE(tweens().isTweening(t));
  // The second argument narrows the question to tweens that are playing.
  EXPECT_FALSE(tweens().isTweening(t, true)) << "paused is not playing";
  EXPECT_FALSE(h.isPlaying());

  EXPECT_EQ(tween::play(t), 1);
  // Six more frames make nine played ones, and the next completes the tween, so the pause has cost
  // no time and added none.
  run(6);
  EXPECT_NEAR(t.position().x, 9, kTolerance);
  EXPECT_EQ(calls.complete, 0);
  run(1);
  EXPECT_EQ(t.position().x, 10.0f);
  EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenManagerTest, PauseAndPlayByHandle) {
  Transform& t = spawn();
  TweenHandle h = tween::moveX(t, 10, 1).setEase(Ease::Linear);
  run(2);
  h.pause();
  run(4);
  h.play();
  run(2);
  // Two frames before the pause and two after it; the four in between do not move x.
  EXPECT_NEAR(t.position().x, 4, kTolerance);
  h.kill();
  EXPECT_FALSE(h.isActive());
  run(2);
  EXPECT_NEAR(t.position().x, 4, kTolerance);
}

TEST_F(TweenManagerTest, TimeScaleZeroFreezesTweensButNotIndependentOnes) {
  Transform& frozen = spawn();
  Transform& instant = spawn();
  Transform& independent = spawn();
  Calls frozenCalls, instantCalls;
  TweenHandle a = tween::moveX(frozen, 10, 1);
  a.setDelay(0.2f);
  record(a, frozenCalls);
  TweenHandle b = tween::moveX(instant, 10, 0);  // even a zero-length tween waits
  record(b, instantCalls);
  tween::moveX(independent, 10, 1).setEase(Ease::Linear).setTimeScaleIndependent();

  world.setTimeScale(0);
  // With a world time scale of 0, only the independent tween sees time pass: five frames at 1 unit
  // each.
  run(5);
  EXPECT_EQ(frozen.position().x, 0.0f);
  EXPECT_EQ(instant.position().x, 0.0f);
  EXPECT_EQ(frozenCalls.start + frozenCalls.update, 0);
  EXPECT_EQ(instantCalls.start + instantCalls.update + instantCalls.complete, 0);
  EXPECT_NEAR(independent.position().x, 5, kTolerance);

  world.setTimeScale(1);
  run(1);
  EXPECT_EQ(frozen.position().x, 0.0f) << "the delay only now starts running down";
  EXPECT_EQ(instant.position().x, 10.0f);
  EXPECT_EQ(instantCalls.complete, 1);
  // The delay of 0.2 s is used up by this second frame after the freeze, and the tween starts.
  run(1);
  EXPECT_EQ(frozenCalls.start, 1);
}

TEST_F(TweenManagerTest, TimeScalesMultiply) {
  Transform& t = spawn();
  tween::moveX(t, 10, 1).setEase(Ease::Linear).setTimeScale(0.5f);
  tweens().setTimeScale(0.5f);
  world.setTimeScale(2);
  // The factors 0.5, 0.5 and 2 multiply to 0.5, so 0.4 s of frames count as 0.2 s, or 2 units of
  // the 10.
  run(4);
  EXPECT_NEAR(t.position().x, 2, kTolerance);
}

TEST_F(TweenManagerTest, ZeroDurationJumpsToTheEndOnTheFirstUpdate) {
  Transform& t = spawn({3, 0, 0});
  Calls calls;
  TweenHandle h = tween::moveX(t, -4, 0);
  record(h, calls);
  EXPECT_EQ(t.position().x, 3.0f) << "nothing happens before the first update";
  run(1);
  EXPECT_EQ(t.position().x, -4.0f);
  EXPECT_EQ(calls.start, 1);
  EXPECT_EQ(calls.complete, 1);
}

// Two tweens on the same axis both run, in creation order; the later one writes last, and starts
// from what the earlier one has just written.
TEST_F(TweenManagerTest, LaterTweenOnTheSameValueWins) {
  Transform& t = spawn();
  tween::moveX(t, 10, 1);
  tween::moveX(t, -10, 1);
  // After one frame the first tween writes 1.9. The second reads that as its start, so its change
  // is -10 - 1.9 = -11.9, and 0.19 of that is added in the same frame. From then on its own start
  // stays at 1.9, whatever the first tween writes.
  const struct {
    int frames;
    float x;
  } cases[] = {{1, 1.9f - 11.9f * 0.19f}, {5, 1.9f - 11.9f * 0.75f}, {10, -10.0f}};
  int done = 0;
  for (const auto& c : cases) {
    run(c.frames - done);
    done = c.frames;
    EXPECT_NEAR(t.position().x, c.x, kTolerance) << "after " << c.frames << " updates";
  }
}

TEST_F(TweenManagerTest, DeactivatedTargetKeepsTweening) {
  Transform& t = spawn();
  tween::moveX(t, 10, 1);
  // Deactivating is not destroying: the tween must still run to its end.
  t.gameObject().setActive(false);
  run(10);
  EXPECT_EQ(t.position().x, 10.0f);
}

TEST_F(TweenManagerTest, DestroyedTargetStopsSilently) {
  Transform& t = spawn();
  Calls calls;
  TweenHandle h = tween::moveX(t, 10, 1);
  record(h, calls);
  run(5);
  // Destroyed between frames, after five updates; from here on no callback of the tween may run.
  world.destroy(&t.gameObject());
  run(10);
  EXPECT_EQ(calls.update, 5);
  EXPECT_EQ(calls.complete, 0);
  EXPECT_EQ(calls.kill, 0) << "stopping for a gone target is silent";
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(tweens().activeCount(), 0u);
  h.kill(true);  // a handle outliving its target is harmless
  h.setEase(Ease::Linear).onComplete([] {});
}

TEST_F(TweenManagerTest, TweenOfADestroyedComponentStopsSilently) {
  struct Holder : Component {
    float volume = 0;
  };
  Transform& t = spawn();
  auto* holder = t.gameObject().addComponent<Holder>();
  int completes = 0;
  // The component itself is the target. Both lambdas hold a plain pointer to it, so the manager
  // has to drop the tween before it would call them on a destroyed component.
  tween::value(
      *holder, [holder] { return holder->volume; }, [holder](float v) { holder->volume = v; }, 1, 1)
      .onComplete([&] { ++completes; });
  run(5);
  world.destroy(holder);
  run(10);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(tween::isTweening(t.gameObject())) << "the game object was never its target";
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenManagerTest, TweenMadeInOnCompleteFirstUpdatesNextFrame) {
  Transform& t = spawn();
  int secondCompletes = 0;
  tween::moveX(t, 1, 0.5f).onComplete([&] {
    tween::moveX(t, 2, 0.5f).onComplete([&] { ++secondCompletes; });
  });
  // Five frames finish the first tween, whose callback adds the second while the manager is still
  // in its pass.
  run(5);
  EXPECT_EQ(t.position().x, 1.0f) << "the new tween has not run in the pass that made it";
  run(1);
  // One frame is a fifth of 0.5 s, and 1 - 0.8^2 = 0.36 of the way from 1 to 2.
  EXPECT_NEAR(t.position().x, 1 + 0.36f, kTolerance);
  run(4);
  EXPECT_EQ(t.position().x, 2.0f);
  EXPECT_EQ(secondCompletes, 1);
}

TEST_F(TweenManagerTest, OnCompleteMayDestroyTheTarget) {
  Transform& t = spawn();
  GameObject* go = &t.gameObject();
  Calls later;
  tween::moveX(t, 1, 0.5f).onComplete([&] { world.destroy(go); });
  // Made after the first, so it comes later in the pass that destroys its target.
  TweenHandle other = tween::moveY(t, 1, 1);
  record(other, later);
  // The first tween completes in frame 5 and destroys the target ahead of the other tween's turn,
  // which leaves that one with its updates of frames 1 to 4.
  run(10);
  EXPECT_EQ(later.update, 4) << "skipped from the frame its target was destroyed in";
  EXPECT_EQ(later.complete + later.kill, 0);
  EXPECT_EQ(world.find("Mover"), nullptr);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenManagerTest, CallbacksMayKillTheirOwnTween) {
  Transform& t = spawn();
  Calls calls;
  TweenHandle h = tween::moveX(t, 10, 1);
  record(h, calls);
  // Completing itself from its own update: completes exactly once.
  h.onUpdate([&] {
    ++calls.update;
    // Killing with completion from inside the update must not let the manager complete the tween
    // again when the callback returns. The frames after the second one show that no further update
    // comes.
    if (calls.update == 2) tween::kill(t, true);
  });
  run(5);
  EXPECT_EQ(calls.update, 2);
  EXPECT_EQ(calls.complete, 1);
  EXPECT_EQ(calls.kill, 1);
  EXPECT_EQ(t.position().x, 10.0f);
}

TEST_F(TweenManagerTest, KillingByTargetLeavesOtherTargetsAlone) {
  Transform& a = spawn();
  Transform& b = spawn();
  tween::moveX(a, 10, 1);
  tween::moveX(b, 10, 1);
  tween::moveY(a, 10, 1);
  // Both tweens of a are counted, on x and on y, while the one on b stays.
  EXPECT_EQ(tween::kill(a), 2);
  EXPECT_EQ(tween::kill(a.gameObject()), 0) << "the object is not the transform";
  run(10);
  // The kill came before the first frame, so a has never moved.
  EXPECT_EQ(a.position(), Vec3::zero());
  EXPECT_EQ(b.position().x, 10.0f);
}

TEST_F(TweenManagerTest, KillAllStopsEverything) {
  Transform& a = spawn();
  int completes = 0;
  tween::moveX(a, 10, 1).onComplete([&] { ++completes; });
  tween::scale(a, 2, 1).onComplete([&] { ++completes; });
  run(2);
  // Killing everything does not complete anything: both tweens are dropped at 0.2 s and their
  // completion callbacks stay unused.
  tweens().killAll();
  EXPECT_EQ(tweens().activeCount(), 0u);
  run(10);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenManagerTest, KillAllIsSilentForATargetOnItsWayOut) {
  Transform& gone = spawn({}, "Gone");
  Transform& kept = spawn({}, "Kept");
  int goneKills = 0, keptKills = 0;
  tween::moveX(gone, 10, 1).onKill([&] { ++goneKills; });
  tween::moveX(kept, 10, 1).onKill([&] { ++keptKills; });
  run(2);
  world.destroy(&gone.gameObject());  // freed at the end of the frame, gone at once for tweens
  // No step has run since the destroy call, so the first tween is still known to the manager here.
  // Its target's pending end is what keeps its callback quiet, while the other tween reports
  // normally.
  tweens().killAll();
  EXPECT_EQ(goneKills, 0);
  EXPECT_EQ(keptKills, 1);
}

// What a dump shows of each running tween: what it animates and how long it has to go.
TEST_F(TweenManagerTest, LiveTweensSayTheirKindAndTimeLeft) {
  Transform& t = spawn();
  GameObject* lamp = world.createObject("Lamp");
  float brightness = 0;
  tween::move(t, {1, 0, 0}, 1);
  tween::moveY(t, 2, 1).setDelay(0.25f);
  tween::scale(t, 2, 2).setLoops(3, LoopType::Yoyo);
  tween::jump(t, {0, 0, 0}, 1, 2, 1).setLoops(-1, LoopType::Restart);
  tween::value(
      *lamp, [&] { return brightness; }, [&](float v) { brightness = v; }, 1, 1)
      .pause();
  run(2);  // 0.2 s in
  struct Expected {
    const char* kind;
    double timeLeft;  // below 0: endless
    bool paused;
  };
  // At 0.2 s, moveY has 0.05 s of its delay and a full cycle of 1 s left. The scale has 1.8 s of
  // its first cycle and two more of 2 s. The value tween was paused before its first frame, so its
  // whole second remains.
  const Expected expected[] = {
      {"move", 0.8, false}, {"moveY", 0.05 + 1, false}, {"scale", 1.8 + 2 * 2, false},
      {"jump", -1, false},  {"value", 1, true},
  };
  std::vector<const Tween*> live = tweens().liveTweens();
  // Has to stop the test on a mismatch, because the loop below uses the same index for both lists.
  ASSERT_EQ(live.size(), std::size(expected));
  for (size_t i = 0; i < live.size(); ++i) {
    SCOPED_TRACE(expected[i].kind);
    EXPECT_EQ(live[i]->kind(), expected[i].kind);
    EXPECT_NEAR(live[i]->timeLeft(), expected[i].timeLeft, 1e-4);
    EXPECT_EQ(live[i]->isPaused(), expected[i].paused);
  }
  run(8);  // the move is over and leaves the list
  // One second has passed. The move is done, but moveY needs 1.25 s with its delay, so it is now
  // first in the list, which keeps the order of creation.
  EXPECT_EQ(tweens().liveTweens().front()->kind(), "moveY");
}

}  // namespace
}  // namespace engine
