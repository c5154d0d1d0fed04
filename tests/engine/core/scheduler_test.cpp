/*
 * Steps a World by hand with chosen frame lengths and checks in which frame delayed calls and
 * coroutine routines run, and what ends them early. Delayed calls go through invoke() on a Probe,
 * which counts pings; routines are started on components and leave a trail of times, counters or
 * event strings. Since time moves only through world.step(), the expected frame can be worked out
 * from the step length. The routines' bookkeeping is checked as well: routineCount() must fall
 * back to zero once they finish or are stopped. A last test covers the seeded Random generator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/probe.h"

namespace engine {
namespace {

using testing_support::Probe;

// Records the game time at which its routine passes each wait.
struct Waiter : Component {
  std::vector<float> resumedAt;
  float wait = 0.5f;
  bool realTime = false;
  Routine WaitTwice() {
    // Both kinds of wait use the same length, so two Waiters that differ only in realTime show the
    // effect of the time scale.
    co_await (realTime ? waitRealSeconds(wait) : waitSeconds(wait));
    // Game time is noted even after a real-time wait, so at time scale 0 the number of entries
    // says more than their values.
    resumedAt.push_back(world().time().time);
    co_await nextFrame();
    resumedAt.push_back(world().time().time);
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  // The log is one instance shared by the whole process. Without clearing it, a message left by an
  // earlier test could satisfy contains() in a later one.
  void SetUp() override { Log::instance().clear(); }
  void stepTimes(int n, float dt) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  World world;
};

// Frame times are multiples of 0.3: 0.9 falls short of the due time 1.0, so the call comes at 1.2.
// The frames stepped after that show it does not repeat.
TEST_F(SchedulerTest, DelayedCallFiresInFirstFrameAtOrPastItsTime) {
  Probe* p = world.createObject("p")->addComponent<Probe>();
  p->invoke("Ping", 1.0f);
  std::vector<float> firedAt;
  for (int i = 0; i < 6; ++i) {
    world.step(0.3f);
    if (p->pings == 1 && firedAt.empty()) firedAt.push_back(world.time().time);
  }
  ASSERT_EQ(firedAt.size(), 1u);
  EXPECT_NEAR(firedAt[0], 1.2f, 1e-5);
  EXPECT_EQ(p->pings, 1);
}

TEST_F(SchedulerTest, DelayedCallSurvivesDisableAndDeactivationButNotDestroy) {
  GameObject* go = world.createObject("p");
  Probe* p = go->addComponent<Probe>();
  p->invoke("Ping", 0.2f);
  p->setEnabled(false);
  go->setActive(false);
  // Two steps of 0.15 reach 0.3, past the 0.2 delay, while the component is disabled and its
  // object inactive.
  stepTimes(2, 0.15f);
  EXPECT_EQ(p->pings, 1);

  go->setActive(true);
  p->invoke("Ping", 0.2f);
  EXPECT_TRUE(p->isInvoking("Ping"));
  world.destroy(p);
  // The pending call is dropped by destroy() itself, before any step. The component can still be
  // asked here because freeing waits for the next step.
  EXPECT_FALSE(p->isInvoking("Ping"));
  stepTimes(3, 0.15f);  // the call must not reach the freed component
}

TEST_F(SchedulerTest, DelayedCallDoesNotFireAtTimeScaleZeroAndCancelWorks) {
  Probe* p = world.createObject("p")->addComponent<Probe>();
  world.setTimeScale(0);
  p->invoke("Ping", 0.1f);
  // Ten steps would pass the 0.1 delay many times over if game time moved. At scale 0 it stands
  // still, so the call stays pending, and only the cancel below keeps it from firing once the
  // scale is back at 1.
  stepTimes(10, 0.1f);
  EXPECT_EQ(p->pings, 0);
  world.setTimeScale(1);
  p->cancelInvoke("Ping");
  stepTimes(3, 0.1f);
  EXPECT_EQ(p->pings, 0);
}

TEST_F(SchedulerTest, UnknownMethodLogsAndDoesNothingElse) {
  Probe* p = world.createObject("p")->addComponent<Probe>();
  // A delay of 0 makes the call due in the next step. The log line names the component type and
  // the method that was asked for.
  p->invoke("Pong", 0);
  world.step(0.1f);
  EXPECT_TRUE(Log::instance().contains("Trying to Invoke method: Probe.Pong couldn't be called."));
}

TEST_F(SchedulerTest, RoutineResumesInFirstFrameAtOrPastDueTime) {
  world.step(0);  // the frame at time 0
  Waiter* w = world.createObject("w")->addComponent<Waiter>();
  // Started at time 0 with a wait of 0.5: the frame at 0.4 is too early, 0.6 is the first at or
  // past it, and the nextFrame() wait then ends at 0.8.
  w->startRoutine(w->WaitTwice());
  stepTimes(5, 0.2f);
  ASSERT_EQ(w->resumedAt.size(), 2u);
  EXPECT_NEAR(w->resumedAt[0], 0.6f, 1e-5);
  EXPECT_NEAR(w->resumedAt[1], 0.8f, 1e-5);
}

TEST_F(SchedulerTest, RoutineFreezesAtTimeScaleZeroUnlessItWaitsRealTime) {
  Waiter* scaled = world.createObject("scaled")->addComponent<Waiter>();
  Waiter* real = world.createObject("real")->addComponent<Waiter>();
  real->realTime = true;
  world.setTimeScale(0);
  scaled->startRoutine(scaled->WaitTwice());
  real->startRoutine(real->WaitTwice());
  // Ten steps of 0.1 give one real second, enough for the 0.5 wait and the extra frame, while
  // scaled time does not move.
  stepTimes(10, 0.1f);
  EXPECT_TRUE(scaled->resumedAt.empty());
  EXPECT_EQ(real->resumedAt.size(), 2u);
}

TEST_F(SchedulerTest, RoutineStopsOnDeactivationAndDestroyButNotOnDisable) {
  Waiter* disabled = world.createObject("disabled")->addComponent<Waiter>();
  Waiter* hidden = world.createObject("hidden")->addComponent<Waiter>();
  Waiter* doomed = world.createObject("doomed")->addComponent<Waiter>();
  // startRoutine() runs each routine up to its first wait, so all are suspended when the changes
  // below reach them.
  for (Waiter* w : {disabled, hidden, doomed}) w->startRoutine(w->WaitTwice());
  disabled->setEnabled(false);
  hidden->gameObject().setActive(false);
  world.destroy(&doomed->gameObject());
  stepTimes(10, 0.1f);
  EXPECT_EQ(disabled->resumedAt.size(), 2u);
  EXPECT_TRUE(hidden->resumedAt.empty());
  hidden->gameObject().setActive(true);  // stopped routines do not come back
  stepTimes(10, 0.1f);
  EXPECT_TRUE(hidden->resumedAt.empty());
  // Finished and stopped routines both leave the scheduler. The destroyed Waiter is not read
  // again, since its memory is gone after the steps.
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(SchedulerTest, RoutineCannotStartOnInactiveObject) {
  GameObject* go = world.createObject("off");
  Waiter* w = go->addComponent<Waiter>();
  go->setActive(false);
  // An id of 0 stands for a routine that was not started.
  EXPECT_EQ(w->startRoutine(w->WaitTwice()), 0u);
  EXPECT_TRUE(Log::instance().contains("routine not started: object 'off' is inactive"));
}

TEST_F(SchedulerTest, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
  struct SelfStopper : Component {
    int after = 0;
    Routine Run() {
      co_await nextFrame();
      gameObject().setActive(false);  // stops this very routine while it runs
      ++after;
      co_await nextFrame();
      ++after;
    }
  };
  auto* s = world.createObject("s")->addComponent<SelfStopper>();
  s->startRoutine(s->Run());
  stepTimes(4, 0.1f);
  // The value 1 shows both halves: the code after setActive(false) still ran, and the next wait
  // was not passed although enough frames followed.
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

// An outer routine starts an inner one on another object, and the inner one ends the outer one
// (deactivating or destroying its object, or stopping its routines) while the outer one is still
// on the call stack, waiting for startRoutine() to return. The outer frame, with its locals, must
// live until the outer routine reaches its next wait.
struct NestedRoutines : Component {
  std::vector<std::string>* events = nullptr;
  // Called by the inner routine on its own component, so the helper must have it set too.
  std::function<void(NestedRoutines& outer)> endOuter;
  NestedRoutines* helper = nullptr;

  // Notes when the outer routine's frame is freed: its locals die with it.
  struct Local {
    std::vector<std::string>* events;
    std::string name = "outer's local";
    ~Local() { events->push_back(name + " freed"); }
  };

  Routine Outer() {
    Local local{events};
    co_await nextFrame();
    // Inner runs inside this call up to its own wait, so Outer has already been ended when the
    // call returns. Reading local.name afterwards is valid only if the frame outlives that.
    helper->startRoutine(helper->Inner(*this));
    events->push_back("outer goes on with " + local.name);
    co_await nextFrame();
    events->push_back("outer passed a wait after being ended");
  }
  Routine Inner(NestedRoutines& outer) {
    events->push_back("inner ends outer");
    endOuter(outer);
    co_await nextFrame();
  }
};

TEST_F(SchedulerTest, RoutineEndedByOneItStartedLivesUntilItsNextWait) {
  struct Case {
    const char* label;
    std::function<void(NestedRoutines&)> endOuter;
  } cases[] = {
      {"deactivates", [](NestedRoutines& o) { o.gameObject().setActive(false); }},
      {"destroys", [](NestedRoutines& o) { o.world().destroy(&o.gameObject()); }},
      {"stops all routines", [](NestedRoutines& o) { o.stopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    // Each case gets its own World, so routineCount() and the objects ended by one case do not
    // carry over to the next.
    World w;
    std::vector<std::string> events;
    auto* outer = w.createObject("outer")->addComponent<NestedRoutines>();
    auto* inner = w.createObject("inner")->addComponent<NestedRoutines>();
    outer->events = inner->events = &events;
    outer->endOuter = inner->endOuter = c.endOuter;
    outer->helper = inner;
    outer->startRoutine(outer->Outer());
    for (int i = 0; i < 4; ++i) w.step(0.1f);
    // The order is the point: the local is freed after "outer goes on", and the line that follows
    // Outer's last wait is absent.
    const std::vector<std::string> expected = {
        "inner ends outer", "outer goes on with outer's local", "outer's local freed"};
    EXPECT_EQ(events, expected) << c.label;
    EXPECT_EQ(w.scheduler().routineCount(), 0u) << c.label;
  }
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    int x = a.range(3, 7);
    EXPECT_EQ(x, b.range(3, 7));
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 7);
    float f = a.value();
    EXPECT_EQ(f, b.value());
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
    // The compound |= does not short-circuit, so a and c draw in every pass. Because a has made an
    // extra draw, b makes the same one below; otherwise the two would be out of step in the next
    // pass.
    differs |= c.range(0, 1000000) != a.range(0, 1000000);
    b.range(0, 1000000);
  }
  EXPECT_TRUE(differs);
  // An empty integer range gives back its lower bound, although the upper bound is otherwise
  // excluded.
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
}  // namespace engine
