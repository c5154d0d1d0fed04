/*
 * Steps an Animator inside a World and checks which event calls arrive and in which frame, which
 * state and parameters it reports, and what its tracks write to the scene. The fixture owns clips
 * and controllers and builds objects that carry both a Receiver and an Animator; clip events then
 * reach the Receiver's methods by name, and the methods note what happened. Problems are read back
 * from the shared log, which is emptied before a test starts. A switch asked for by play() or a
 * parameter takes effect at the next evaluation, so tests step the world before they look for it.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/anim/anim_property_binder.h"
#include "engine/anim/animation_event.h"
#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Frames of 1/8 s add up exactly in binary, so "the frame that passes t" is unambiguous.
constexpr float kFrame = 0.125f;

// Takes animation events and counts them; some of them tear the animator's object down.
class Receiver : public Component {
 public:
  static constexpr std::string_view kTypeName = "AnimTestReceiver";
  static void describe(TypeBuilder<Receiver>& t) {
    // The strings are what an event's `.function` is matched against, so renaming one here means
    // renaming it in the clips below. The first group takes no argument; Sort, Say and Grow take
    // the event's number, text or object.
    t.method("Hit", &Receiver::Hit)
        .method("Deactivate", &Receiver::Deactivate)
        .method("DestroyObject", &Receiver::DestroyObject)
        .method("DisableAnimator", &Receiver::DisableAnimator)
        .method("Rebind", &Receiver::Rebind)
        .method("UpdateAgain", &Receiver::UpdateAgain);
    animationEventMethod(t, "Sort", &Receiver::Sort);
    animationEventMethod(t, "Say", &Receiver::Say);
    t.method("Grow", &Receiver::Grow);
  }

  std::map<std::string, std::vector<long>> calls;  // event -> frame numbers
  std::vector<std::string>* journal = nullptr;     // outlives the receiver
  std::vector<int> sortOrders;
  std::vector<std::string> said;

  void Hit() { note("Hit"); }
  void Deactivate() {
    note("Deactivate");
    gameObject().setActive(false);
  }
  void DestroyObject() {
    note("DestroyObject");
    // The object lasts until the end of the frame, so this call returns into a receiver that still
    // exists and the animator must notice by itself that it is to stop.
    world().destroy(&gameObject());
  }
  void DisableAnimator() {
    note("DisableAnimator");
    getComponent<Animator>()->setEnabled(false);
  }
  void Rebind() {
    note("Rebind");
    getComponent<Animator>()->rebind();
  }
  void UpdateAgain() {
    note("UpdateAgain");
    // Ten seconds would run a clip of length 1 past its end, so a nested update that was not
    // ignored would show up both in the clip time and in the later events.
    getComponent<Animator>()->update(10);
  }
  void Sort(int order) { sortOrders.push_back(order); }
  void Say(const std::string& text) { said.push_back(text); }
  // Doubling makes the number of calls readable from the scale: starting at 1, no call leaves 1,
  // one call gives 2 and two calls give 4.
  void Grow(Transform& target) { target.setLocalScale(target.localScale() * 2); }

  size_t count(const std::string& event) const {
    // Looks up with find, because operator[] would not work on a const map and would add an empty
    // entry for an event that never came. Such an event counts as 0.
    auto it = calls.find(event);
    return it == calls.end() ? 0 : it->second.size();
  }
  std::vector<long> frames(const std::string& event) const {
    auto it = calls.find(event);
    return it == calls.end() ? std::vector<long>{} : it->second;
  }

 private:
  void note(const std::string& event) {
    // The frame count belongs to the world, not to the animator. In a fresh world the first step
    // is frame 1, but an animator made later starts at a higher number.
    calls[event].push_back(world().time().frameCount);
    // Unlike `calls`, the journal keeps the order across different events and can still be read
    // after the receiver is destroyed.
    if (journal) journal->push_back(event);
  }
};

// Stands in for a renderer: what sprite and colour tracks write through their binders.
class FakeRenderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "AnimTestRenderer";
  std::string sprite;
  Color color;
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so lines left by an earlier test would break the
  // comparisons of its full content.
  void SetUp() override { Log::instance().clear(); }

  AnimationClip& makeClip(const std::string& name, float length, bool loop = false) {
    // The vector holds pointers, so it can grow while the references handed out earlier stay
    // valid; tests keep several clips at once.
    clips_.push_back(std::make_unique<AnimationClip>(name, length, loop));
    return *clips_.back();
  }
  AnimatorController& makeController(std::initializer_list<AnimationClip*> states) {
    controllers_.push_back(std::make_unique<AnimatorController>());
    // The order of the list gives the state numbers that transitions use: the first clip is state
    // 0, which is also the state an animator starts in.
    for (AnimationClip* clip : states) controllers_.back()->addState(clip);
    return *controllers_.back();
  }
  Animator& makeAnimator(AnimatorController& controller, const std::string& name = "Door") {
    GameObject* go = world.createObject(name);
    // Each call points `receiver` at the newest object. A test that makes a second animator and
    // still needs the first receiver has to keep its own pointer.
    receiver = go->addComponent<Receiver>();
    Animator* a = go->addComponent<Animator>();
    a->controller = &controller;
    return *a;
  }
  void steps(int n, float dt = kFrame) {
    // Eight default frames make one second, so a clip of length 1 advances by 0.125 of its
    // normalized time per step.
    for (int i = 0; i < n; ++i) world.step(dt);
  }

  World world;
  Receiver* receiver = nullptr;

 private:
  std::vector<std::unique_ptr<AnimationClip>> clips_;
  std::vector<std::unique_ptr<AnimatorController>> controllers_;
};

// --- events --------------------------------------------------------------------------

TEST_F(AnimatorTest, EventFiresOnceInTheFrameThatPassesItsTime) {
  // `frame` counts from the start of the case, with 1 for the first step. An event at 0.26 lies
  // after 0.25 and before 0.375, so it belongs to frame 3.
  struct Case {
    float time;
    long frame;
  };
  // Frame n evaluates clip time (n-1)/8 .. n/8; the first also includes 0.
  for (Case c : std::initializer_list<Case>{{0, 1}, {0.2f, 2}, {0.25f, 2}, {0.26f, 3}, {1, 8}}) {
    AnimationClip& timed = makeClip("timed", 1);
    timed.addEvent({.time = c.time, .function = "Hit"});
    makeAnimator(makeController({&timed}), "Timed");
    Receiver* r = receiver;
    // Twenty frames are 2.5 s, well past the end of this clip, so an event that fired again after
    // the end would add a second frame number.
    steps(20);
    // The cases share one world, so its frame count before this case is subtracted. The second
    // case starts at 20, and its event at 0.2 is due in frame 20 + 2 = 22.
    EXPECT_EQ(r->frames("Hit"), std::vector<long>{world.time().frameCount - 20 + c.frame})
        << "event at " << c.time;
  }
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOncePerCycle) {
  AnimationClip& clip = makeClip("spin", 1, true);
  clip.addEvent({.time = 0, .function = "Hit"});
  clip.addEvent({.time = 0.5f, .function = "Sort", .intParameter = 7});
  makeAnimator(makeController({&clip}));
  steps(24);  // three cycles; frame 8k reaches clip time k, the start of cycle k
  EXPECT_EQ(receiver->frames("Hit"), (std::vector<long>{1, 8, 16, 24}));
  // The middle of the cycle is reached at clip times 0.5, 1.5 and 2.5, in frames 4, 12 and 20.
  EXPECT_EQ(receiver->sortOrders, (std::vector<int>{7, 7, 7}));

  // One long manual step over several cycles still calls once per cycle passed.
  Animator& manual = makeAnimator(makeController({&clip}), "Manual");
  manual.update(3);  // clip time 0 .. 3 inclusive of both ends
  // makeAnimator has put a new receiver in place, so these counts start from nothing. The event at
  // 0 is passed at 0, 1, 2 and 3, the one at 0.5 at 0.5, 1.5 and 2.5.
  EXPECT_EQ(receiver->count("Hit"), 4u);
  EXPECT_EQ(receiver->sortOrders.size(), 3u);
}

TEST_F(AnimatorTest, EventReachesEveryComponentWithTheMethodAndPassesItsParameter) {
  AnimationClip& clip = makeClip("arm", 1);
  clip.addEvent({.time = 0.1f, .function = "Hit", .intParameter = 4});  // Hit takes none
  clip.addEvent({.time = 0.1f, .function = "Sort", .intParameter = 4});
  clip.addEvent({.time = 0.1f, .function = "Say", .stringParameter = "hello"});
  Animator& a = makeAnimator(makeController({&clip}));
  // Added after the animator and of the same type as the first one: an event does not stop at the
  // first component that can take it.
  Receiver* second = a.gameObject().addComponent<Receiver>();
  steps(1);
  EXPECT_EQ(receiver->count("Hit"), 1u);
  EXPECT_EQ(second->count("Hit"), 1u);
  EXPECT_EQ(receiver->sortOrders, std::vector<int>{4});
  EXPECT_EQ(second->said, std::vector<std::string>{"hello"});
  // Neither the number given to Hit, which takes none, nor having two receivers is worth a log
  // line.
  EXPECT_TRUE(Log::instance().lines().empty());
}

TEST_F(AnimatorTest, EventHandsTheObjectItNamesToAMethodThatTakesOne) {
  GameObject* lamp = world.createObject("Lamp");
  GameObject* bulb = world.createObject("Bulb", &lamp->transform());
  AnimationClip& clip = makeClip("grow", 1);
  // A leading slash starts the path at the scene's root; without one it starts at the animator's
  // object. `hasObject` tells an empty path, which names the animator's own object, from an event
  // that carries no object at all.
  clip.addEvent({.time = 0.1f, .function = "Grow", .objectPath = "/Lamp/Bulb", .hasObject = true});
  clip.addEvent({.time = 0.1f, .function = "Grow", .objectPath = "/Lamp", .hasObject = true});
  clip.addEvent({.time = 0.1f, .function = "Grow", .objectPath = "arm", .hasObject = true});
  clip.addEvent({.time = 0.1f, .function = "Grow", .objectPath = "", .hasObject = true});
  Animator& a = makeAnimator(makeController({&clip}));
  // The child is made after the clip and the animator, so its path cannot have been resolved when
  // the event was added.
  GameObject* arm = world.createObject("arm", &a.transform());
  steps(1);
  // Local scales are compared because they do not include the parent's: doubling Lamp leaves
  // Bulb's own value alone, and each must read 2 from its own single call.
  EXPECT_FLOAT_EQ(bulb->transform().localScale().x, 2) << "from the scene's root";
  EXPECT_FLOAT_EQ(lamp->transform().localScale().x, 2) << "a root by itself";
  EXPECT_FLOAT_EQ(arm->transform().localScale().x, 2) << "below the animator's object";
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 2) << "\"\" is the animator's object";
  EXPECT_TRUE(Log::instance().lines().empty());
}

TEST_F(AnimatorTest, EventMissingTheObjectItsMethodNeedsLogsOnce) {
  AnimationClip& clip = makeClip("grow", 1, true);
  clip.addEvent({.time = 0.1f, .function = "Grow", .objectPath = "/Gone", .hasObject = true});
  // Carries no object at all, so its log line cannot name a path and differs from that of the
  // event above.
  clip.addEvent({.time = 0.2f, .function = "Grow"});
  makeAnimator(makeController({&clip}));
  // Both events come up once per cycle, three times in all, yet each may log only one line.
  steps(24);  // three cycles
  EXPECT_EQ(Log::instance().count("animator: animation event \"Grow\" of clip \"grow\" on \"Door\" "
                                  "needs an object, and \"/Gone\" is not there"),
            1u);
  // This text is also the beginning of the other line, so 1 is right only when count() compares
  // whole lines.
  EXPECT_EQ(Log::instance().count("animator: animation event \"Grow\" of clip \"grow\" on \"Door\" "
                                  "needs an object"),
            1u);
  // A method that needs an object is not called without one, so the scale stays at 1.
  EXPECT_FLOAT_EQ(receiver->transform().localScale().x, 1);
}

TEST_F(AnimatorTest, EventWithoutReceiverLogsOneLineEachTimeItFires) {
  AnimationClip& clip = makeClip("door_open", 1);
  clip.addEvent({.time = 0.25f, .function = "Nobody"});
  makeAnimator(makeController({&clip}));
  // 1.5 s of a clip that does not loop: the event at 0.25 is passed once, in frame 2, and the four
  // frames after the end add nothing.
  steps(12);
  const std::string line =
      "animator: animation event \"Nobody\" of clip \"door_open\" on \"Door\" has no receiver";
  EXPECT_EQ(Log::instance().count(line), 1u);
  EXPECT_EQ(Log::instance().lines().size(), 1u);
}

TEST_F(AnimatorTest, ReceiverThatTearsTheAnimatorDownStopsItsEvaluation) {
  // The strings are both the event's function and the object's name. "Rebind" has to stay last:
  // its animator starts over and keeps calling, and in a later round it would write to a journal
  // that has gone out of scope.
  for (const char* teardown : {"Deactivate", "DestroyObject", "DisableAnimator", "Rebind"}) {
    SCOPED_TRACE(teardown);
    AnimationClip& clip = makeClip("ride", 1);
    clip.addEvent({.time = 0.2f, .function = teardown});
    clip.addEvent({.time = 0.2f, .function = "Hit"});  // same moment, after the teardown
    clip.addEvent({.time = 0.22f, .function = "Hit"});
    clip.addEvent({.time = 0.5f, .function = "Hit"});
    makeAnimator(makeController({&clip}), teardown);
    std::vector<std::string> journal;
    receiver->journal = &journal;
    // One step of 0.25 s makes the teardown and the two hits at 0.2 and 0.22 due in the same
    // evaluation, so a hit in the journal would mean that the evaluation went on.
    world.step(0.25f);
    EXPECT_EQ(journal, std::vector<std::string>{teardown});
    // After DestroyObject the receiver is freed during the following steps, so the pointer is
    // dropped before them.
    receiver = nullptr;
    steps(2);  // the destroyed one is gone by now; the others stay stopped or start over
  }
  EXPECT_TRUE(Log::instance().lines().empty());
}

TEST_F(AnimatorTest, UpdateFromInsideAnEventIsIgnored) {
  AnimationClip& clip = makeClip("ride", 1);
  clip.addEvent({.time = 0.1f, .function = "UpdateAgain"});
  clip.addEvent({.time = 0.9f, .function = "Hit"});
  Animator& a = makeAnimator(makeController({&clip}));
  steps(1);
  EXPECT_EQ(receiver->count("UpdateAgain"), 1u);
  // The nested update(10) would have passed the event at 0.9, and the clip time would be far
  // beyond the single frame checked next.
  EXPECT_EQ(receiver->count("Hit"), 0u);
  EXPECT_FLOAT_EQ(a.normalizedTime(), kFrame);
}

// --- states and parameters -----------------------------------------------------------

TEST_F(AnimatorTest, BoolParameterSwitchesStatesThroughTransitions) {
  AnimationClip& idle = makeClip("boat_idle", 1, true);
  AnimationClip& ride = makeClip("boat_ride", 2);
  idle.addEvent({.time = 0, .function = "Hit"});
  AnimatorController& c = makeController({&idle, &ride});
  // addBool returns the parameter's number, which conditions use, while the animator's setBool and
  // getBool go by name.
  int started = c.addBool("IsStarted");
  // With no exit time given, the condition alone decides, so the switch comes in the first
  // evaluation after the parameter changes, wherever the clip is.
  c.addTransition({.from = 0, .to = 1, .conditions = {{started, true}}});
  c.addTransition({.from = 1, .to = 0, .conditions = {{started, false}}});
  Animator& a = makeAnimator(c);

  steps(3);
  EXPECT_EQ(a.currentStateName(), "boat_idle");
  a.setBool("IsStarted", true);
  EXPECT_TRUE(a.getBool("IsStarted"));
  EXPECT_EQ(a.currentStateName(), "boat_idle");  // taken at the next evaluation
  steps(1);
  EXPECT_EQ(a.currentStateName(), "boat_ride");
  // The frame that takes the transition also advances the new state: 0.125 s of a clip of length 2
  // is 0.0625.
  EXPECT_FLOAT_EQ(a.normalizedTime(), kFrame / 2);
  steps(4);
  EXPECT_EQ(a.currentStateName(), "boat_ride");  // parameters keep their value
  a.setBool("IsStarted", false);
  steps(1);
  EXPECT_EQ(a.currentStateName(), "boat_idle");
  // The first call came in frame 1. Idle had then played only 0.375 s, too little to loop, so the
  // second call can come only from the return to it.
  EXPECT_EQ(receiver->count("Hit"), 2u);  // entered afresh: its event at 0 again

  a.setBool("Nope", true);
  EXPECT_FALSE(a.getBool("Nope"));
  // Setting and reading an unknown parameter each log a line, and the read gives false.
  EXPECT_EQ(Log::instance().count("animator: \"Door\" has no parameter \"Nope\""), 2u);
}

TEST_F(AnimatorTest, ExitTimeAndAnyStateTransitions) {
  AnimationClip& open = makeClip("open", 0.5f);
  AnimationClip& idle = makeClip("idle", 1, true);
  AnimationClip& alarm = makeClip("alarm", 1, true);
  AnimatorController& c = makeController({&open, &idle, &alarm});
  int ring = c.addBool("Ring");
  // Exit time is in normalized time, so 1 means the end of the clip whatever its length, here 0.5
  // s.
  c.addTransition({.from = 0, .to = 1, .exitTime = 1});
  c.addTransition({.from = AnimatorController::kAnyState, .to = 2, .conditions = {{ring, true}}});
  Animator& a = makeAnimator(c);

  steps(4);  // open has played to its end
  // Four frames reach exactly 0.5 s, but transitions are looked at before time advances, so the
  // switch shows one frame later.
  EXPECT_EQ(a.currentStateName(), "open");
  steps(1);
  EXPECT_EQ(a.currentStateName(), "idle");
  a.setBool("Ring", true);
  steps(3);
  EXPECT_EQ(a.currentStateName(), "alarm");
  // Ring stays true through all three frames. Were the any-state transition to enter "alarm" again
  // each time, the clip would stand at 0.125 instead of 0.375.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 3 * kFrame);  // not restarted by its own any-state entry
}

TEST_F(AnimatorTest, PlayKeepsTheTimeOfThePlayingStateAndRestartsWithZero) {
  AnimationClip& door = makeClip("door", 1);
  AnimationClip& wave = makeClip("wave", 2);
  door.addEvent({.time = 0, .function = "Hit"});
  Animator& a = makeAnimator(makeController({&door, &wave}));
  steps(4);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);

  // Without a time, playing the state that already runs changes nothing: it goes on from 0.5 to
  // 0.625 and its event at 0 does not come again.
  a.play("door");
  steps(1);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.625f);
  EXPECT_EQ(receiver->count("Hit"), 1u);

  // An explicit 0 does restart the state, so one frame later it stands at 0.125 and the event at 0
  // has fired a second time.
  a.play("door", 0);
  steps(1);
  EXPECT_FLOAT_EQ(a.normalizedTime(), kFrame);
  EXPECT_EQ(receiver->count("Hit"), 2u);

  a.play("wave");
  EXPECT_EQ(a.currentStateName(), "door");  // the switch shows at the next evaluation
  steps(1);
  EXPECT_EQ(a.currentStateName(), "wave");
  EXPECT_FLOAT_EQ(a.normalizedTime(), kFrame / 2);

  // The state's name may carry the layer's name in front. The start is a normalized time, and the
  // next frame adds 0.125 to it.
  a.play("Base Layer.door", 0.5f);
  steps(1);
  EXPECT_EQ(a.currentStateName(), "door");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.625f);

  // An unknown name logs one line and leaves the playing state as it is.
  a.play("Nope");
  steps(1);
  EXPECT_EQ(a.currentStateName(), "door");
  EXPECT_EQ(Log::instance().lines(),
            std::vector<std::string>{"animator: \"Door\" has no state \"Nope\""});
  EXPECT_EQ(a.firstClipName(), "door");
  EXPECT_TRUE(a.hasState("wave"));
}

TEST_F(AnimatorTest, DeactivationClearsStateAndParametersUntilReactivated) {
  AnimationClip& idle = makeClip("idle", 1, true);
  AnimationClip& run = makeClip("run", 1, true);
  idle.addEvent({.time = 0, .function = "Hit"});
  AnimatorController& c = makeController({&idle, &run});
  int go = c.addBool("Go");
  c.addTransition({.from = 0, .to = 1, .conditions = {{go, true}}});
  Animator& a = makeAnimator(c);

  for (const char* how : {"object", "component"}) {
    SCOPED_TRACE(how);
    a.setBool("Go", true);
    steps(3);
    ASSERT_EQ(a.currentStateName(), "run");
    // Only the change from here on matters, so the test does not depend on how often idle was
    // entered before.
    size_t hits = receiver->count("Hit");
    bool object = std::string(how) == "object";
    object ? a.gameObject().setActive(false) : a.setEnabled(false);
    // Both values are read while the animator is still off: the parameter is back at its default
    // and the first state is current without an evaluation.
    EXPECT_FALSE(a.getBool("Go"));
    EXPECT_EQ(a.currentStateName(), "idle");
    steps(2);  // nothing evaluates meanwhile
    EXPECT_EQ(receiver->count("Hit"), hits);
    object ? a.gameObject().setActive(true) : a.setEnabled(true);
    steps(1);
    // Had "Go" survived the pause, this evaluation would have taken the transition to "run".
    EXPECT_EQ(a.currentStateName(), "idle");
    EXPECT_FLOAT_EQ(a.normalizedTime(), kFrame);
    EXPECT_EQ(receiver->count("Hit"), hits + 1);
  }
}

TEST_F(AnimatorTest, CallsOnAnInactiveObjectAreIgnoredWithALogLine) {
  AnimationClip& idle = makeClip("idle", 1);
  AnimatorController& c = makeController({&idle});
  c.addBool("Go");
  Animator& a = makeAnimator(c);
  a.gameObject().setActive(false);
  a.play("idle");
  a.setBool("Go", true);
  a.gameObject().setActive(true);
  // The ignored calls are not kept for later: after reactivation the parameter still has its
  // default.
  EXPECT_FALSE(a.getBool("Go"));
  EXPECT_EQ(Log::instance().lines(),
            (std::vector<std::string>{"animator: \"Door\" is inactive; play(\"idle\") ignored",
                                      "animator: \"Door\" is inactive; setBool(\"Go\") ignored"}));
}

TEST_F(AnimatorTest, RebindRestoresDefaultsAndUpdateZeroShowsTheFirstPose) {
  AnimationClip& rest = makeClip("rest", 1);
  rest.addTrack(AnimationTrack::localPosition("", {{0, {1, 2, 0}}, {1, {3, 2, 0}}}));
  rest.addEvent({.time = 0, .function = "Hit"});
  AnimationClip& wave = makeClip("wave", 1);
  wave.addTrack(AnimationTrack::localPosition("", {{0, {-5, 0, 0}}, {1, {-9, 0, 0}}}));
  AnimatorController& c = makeController({&rest, &wave});
  c.addBool("Flag", true);
  Animator& a = makeAnimator(c);
  a.play("wave");
  a.setBool("Flag", false);
  steps(2);
  ASSERT_EQ(a.currentStateName(), "wave");

  a.rebind();
  EXPECT_EQ(a.currentStateName(), "rest");
  EXPECT_TRUE(a.getBool("Flag"));
  // Two frames of "wave" lead to 0.25, and -5 + 0.25 * (-4) = -6. That value stays, because rebind
  // resets the state but does not touch the transform.
  EXPECT_EQ(a.transform().localPosition().x, -6);  // nothing written yet
  size_t hits = receiver->count("Hit");
  // A step of zero is still a full evaluation: it writes the pose at time 0 and fires the event at
  // 0.
  a.update(0);
  EXPECT_EQ(a.transform().localPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(receiver->count("Hit"), hits + 1);
}

TEST_F(AnimatorTest, ResetToFirstPoseWritesThePoseWithoutEventsAndStartsOver) {
  AnimationClip& ride = makeClip("ride", 1);
  ride.addTrack(AnimationTrack::localRotationZ("", {{0, 0}, {1, 90}}));
  ride.addEvent({.time = 0, .function = "Hit"});
  Animator& a = makeAnimator(makeController({&ride}));
  steps(4);
  EXPECT_NEAR(a.transform().localEulerAngles().z, 45, 1e-3);
  EXPECT_EQ(receiver->count("Hit"), 1u);

  a.setEnabled(false);
  // Works on a disabled animator. Half of the 90 degree turn has been played, and the pose goes
  // back to 0 without the event at 0 being called.
  a.resetToFirstPose();
  EXPECT_NEAR(a.transform().localEulerAngles().z, 0, 1e-3);
  EXPECT_EQ(receiver->count("Hit"), 1u);
  a.setEnabled(true);
  steps(1);
  // Once enabled, the clip starts from 0 again, so the event fires as it did in the first frame.
  EXPECT_EQ(receiver->count("Hit"), 2u);
}

// --- poses ---------------------------------------------------------------------------

TEST_F(AnimatorTest, TracksWriteTheirValuesAtKnownTimes) {
  AnimationClip& clip = makeClip("show", 1);
  clip.addTrack(AnimationTrack::localPosition("", {{0, {0, 0, 0}}, {1, {2, 4, 0}}}));
  clip.addTrack(AnimationTrack::localRotationZ("arm", {{0, 0}, {1, 360}}));
  clip.addTrack(AnimationTrack::localScale("arm/hand", {{0, {1, 1, 1}}, {1, {3, 1, 1}}}));
  // A flag cannot be blended: each key holds until the next, so the lamp is on at 0.25 and off
  // from exactly 0.5. The other tracks blend linearly, as in hand scale 1 + 0.25 * 2 = 1.5.
  clip.addTrack(AnimationTrack::active("lamp", {{0, true}, {0.5f, false}}));
  Animator& a = makeAnimator(makeController({&clip}));
  Transform& arm = world.createObject("arm", &a.transform())->transform();
  Transform& hand = world.createObject("hand", &arm)->transform();
  GameObject* lamp = world.createObject("lamp", &a.transform());

  struct Case {
    float time;
    Vec3 position;
    float armZ, handScaleX;
    bool lampOn;
  };
  for (Case c : std::initializer_list<Case>{{0, {0, 0, 0}, 0, 1, true},
                                            {0.25f, {0.5f, 1, 0}, 90, 1.5f, true},
                                            {0.5f, {1, 2, 0}, 180, 2, false},
                                            {0.75f, {1.5f, 3, 0}, 270, 2.5f, false},
                                            {1, {2, 4, 0}, 360, 3, false},
                                            {1.5f, {2, 4, 0}, 360, 3, false}}) {
    // Puts the clip back to 0, so update() lands on the time of the case. Without it the times
    // would add up, and the third case would stand at 0.75 instead of 0.5. The last case runs past
    // the end and must hold the final values.
    a.rebind();
    a.update(c.time);
    SCOPED_TRACE("clip time " + std::to_string(c.time));
    Vec3 p = a.transform().localPosition();
    EXPECT_NEAR(p.x, c.position.x, 1e-5);
    EXPECT_NEAR(p.y, c.position.y, 1e-5);
    // Rotations are compared rather than angles, because 0 and 360 degrees are the same rotation
    // and may read back as either.
    EXPECT_NEAR(Quat::angle(arm.localRotation(), Quat::euler(0, 0, c.armZ)), 0, 1e-2)
        << "arm z " << arm.localEulerAngles().z << ", expected " << c.armZ;
    EXPECT_NEAR(hand.localScale().x, c.handScaleX, 1e-5);
    EXPECT_EQ(lamp->activeSelf(), c.lampOn);
  }
}

TEST_F(AnimatorTest, SpriteAndColourTracksWriteThroughTheirBinders) {
  auto& binders = AnimPropertyBinders::instance();
  // The key is the same string that a track carries. A binder returns false when the object cannot
  // take the value, and the animator turns that into the "cannot set" line.
  binders.add("AnimTestRenderer.sprite", [](GameObject& go, const AnimatedValue& v) {
    auto* r = go.getComponent<FakeRenderer>();
    if (!r) return false;
    r->sprite = std::string(std::get<std::string_view>(v));
    return true;
  });
  binders.add("AnimTestRenderer.color", [](GameObject& go, const AnimatedValue& v) {
    auto* r = go.getComponent<FakeRenderer>();
    if (!r) return false;
    r->color = std::get<Color>(v);
    return true;
  });
  AnimationClip& clip = makeClip("blink", 1);
  clip.addTrack(AnimationTrack::sprite("", {{0, "eyes_open.png"}, {0.5f, "eyes_shut.png"}},
                                       "AnimTestRenderer.sprite"));
  clip.addTrack(
      AnimationTrack::color("", {{0, {1, 1, 1, 1}}, {1, {1, 0, 1, 0}}}, "AnimTestRenderer.color"));
  // The child "bare" gets no FakeRenderer, so the binder is found but fails; the next track names
  // a property for which no binder exists. These are the two log lines expected below.
  clip.addTrack(AnimationTrack::color("bare", {{0, {1, 1, 1, 1}}}, "AnimTestRenderer.color"));
  clip.addTrack(AnimationTrack::sprite("", {{0, "x.png"}}, "Unknown.sprite"));
  Animator& a = makeAnimator(makeController({&clip}));
  auto* renderer = a.gameObject().addComponent<FakeRenderer>();
  world.createObject("bare", &a.transform());

  steps(2);
  EXPECT_EQ(renderer->sprite, "eyes_open.png");
  // At 0.25 s green has gone a quarter of the way from 1 to 0. Two frames later alpha is halfway,
  // and the sprite changes exactly at its key.
  EXPECT_FLOAT_EQ(renderer->color.g, 0.75f);
  steps(2);
  EXPECT_EQ(renderer->sprite, "eyes_shut.png");
  EXPECT_FLOAT_EQ(renderer->color.a, 0.5f);
  // Each problem once, however many frames it lasts.
  EXPECT_EQ(Log::instance().lines(),
            (std::vector<std::string>{
                "animator: \"Door\": cannot set \"AnimTestRenderer.color\" on \"bare\"",
                "animator: \"Door\": clip \"blink\" animates \"Unknown.sprite\", which nothing "
                "can set"}));
  // The registry outlives this test, so its binders are taken out again.
  binders.remove("AnimTestRenderer.sprite");
  binders.remove("AnimTestRenderer.color");
}

TEST_F(AnimatorTest, MissingTargetIsReportedOnceAndSkipped) {
  AnimationClip& clip = makeClip("wave", 1);
  clip.addTrack(AnimationTrack::localPosition("arm/hand", {{0, {1, 1, 0}}}));
  clip.addTrack(AnimationTrack::localPosition("", {{0, {5, 0, 0}}}));
  Animator& a = makeAnimator(makeController({&clip}));
  steps(3);
  // The track without a target is skipped alone, and the other track of the clip still writes.
  // With a single key its value holds at all times.
  EXPECT_EQ(a.transform().localPosition().x, 5);
  EXPECT_EQ(Log::instance().lines(),
            std::vector<std::string>{
                "animator: \"Door\": clip \"wave\" animates \"arm/hand\", which is not there"});
}

// --- time ----------------------------------------------------------------------------

TEST_F(AnimatorTest, UpdateModeDecidesWhichTimeDrivesIt) {
  struct Case {
    AnimatorUpdateMode mode;
    float timeScale;
    float expected;  // normalized time after 4 frames of 1/8 s
  };
  AnimationClip& clip = makeClip("spin", 1);
  clip.addEvent({.time = 0.25f, .function = "Hit"});
  // Physics cases first, while the world's step accumulator holds no remainder.
  for (Case c : std::initializer_list<Case>{{AnimatorUpdateMode::AnimatePhysics, 1, 0.5f},
                                            {AnimatorUpdateMode::AnimatePhysics, 0, 0},
                                            {AnimatorUpdateMode::Normal, 1, 0.5f},
                                            {AnimatorUpdateMode::Normal, 0, 0},
                                            {AnimatorUpdateMode::UnscaledTime, 0, 0.5f},
                                            {AnimatorUpdateMode::Normal, 0.5f, 0.25f}}) {
    SCOPED_TRACE("mode " + std::to_string(int(c.mode)) + ", time scale " +
                 std::to_string(c.timeScale));
    Animator& a = makeAnimator(makeController({&clip}), "Spinner");
    a.updateMode = c.mode;
    // The scale stays with the world, so each case sets it before stepping. UnscaledTime must
    // reach 0.5 even at scale 0.
    world.setTimeScale(c.timeScale);
    steps(4);
    EXPECT_NEAR(a.normalizedTime(), c.expected, 1e-4);
    // At scale 0.5 the clip ends exactly on 0.25, and an event at the end of a step belongs to
    // that step, so it counts.
    EXPECT_EQ(receiver->count("Hit"), c.expected >= 0.25f ? 1u : 0u);
    world.destroy(&a.gameObject());
  }
}

// --- life cycle ----------------------------------------------------------------------

TEST_F(AnimatorTest, CopyOfATemplateTakesTheSettingsAndStartsAfresh) {
  AnimationClip& idle = makeClip("idle", 1, true);
  AnimationClip& wave = makeClip("wave", 1, true);
  Animator& original = makeAnimator(makeController({&idle, &wave}));
  original.updateMode = AnimatorUpdateMode::UnscaledTime;
  original.play("wave");
  steps(2);

  GameObject* copy = world.instantiate(original.gameObject());
  auto* a = copy->getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // The copy shares the controller and does not clone it, while the playing state and its time
  // stay with the original.
  EXPECT_EQ(a->controller, original.controller);
  EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
  steps(1);
  EXPECT_EQ(a->currentStateName(), "idle");
  EXPECT_EQ(original.currentStateName(), "wave");
  EXPECT_EQ(world.system<AnimationSystem>().animatorCount(), 2u);
  world.destroy(copy);
  steps(2);  // freed at the end of the first frame, dropped in the next
  EXPECT_EQ(world.system<AnimationSystem>().animatorCount(), 1u);
}

TEST_F(AnimatorTest, WithoutControllerItDoesNothingAndSaysNothingPerFrame) {
  GameObject* go = world.createObject("Plain");
  Animator* a = go->addComponent<Animator>();
  steps(3);
  // With no controller the queries answer with empty names and time 0, and no line is logged in
  // any of the frames.
  EXPECT_EQ(a->currentStateName(), "");
  EXPECT_EQ(a->firstClipName(), "");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
  EXPECT_TRUE(Log::instance().lines().empty());
}

}  // namespace
}  // namespace engine
