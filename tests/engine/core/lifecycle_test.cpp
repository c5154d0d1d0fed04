/*
 * Pins the order in which components wake, enable, start, update, disable and get destroyed, and
 * when each of these happens. Probes write "name:event" entries into one journal, and tests
 * compare it whole, so an extra call fails as surely as a missing one. Waking, enabling and
 * disabling happen at once unless a BuildScope or an inactive object holds them back, whereas
 * starts, updates, physics steps and the removal of destroyed objects wait for world.step. The
 * closing tests cover types that bring along the components they require.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/probe.h"

namespace engine {
namespace {

using testing_support::Probe;
using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal is attached after addComponent returns, so a probe that wakes inside that call
  // leaves no awake or enable entry. Tests that want those entries delay the waking with a
  // BuildScope or an inactive object.
  Probe* probe(GameObject* go) {
    Probe* p = go->addComponent<Probe>();
    p->journal = &journal;
    return p;
  }
  World world;
  Journal journal;
};

TEST_F(LifecycleTest, SceneBuiltInScopeWakesAllBeforeAnyStartAndStartsBeforeUpdate) {
  {
    World::BuildScope scope(world);
    probe(world.createObject("a"));
    probe(world.createObject("b"));
    EXPECT_TRUE(journal.empty());
  }
  // Closing the scope wakes the objects in the order they were made, each one awake and then
  // enable, and starts none of them.
  EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable"}));
  journal.clear();
  world.step(0.1f);
  // Both starts come before the first update, so an update can rely on every other object of the
  // scene having started.
  EXPECT_EQ(journal, (Journal{"a:start", "b:start", "a:update", "b:update"}));
}

TEST_F(LifecycleTest, ComponentAddedInAScopeToAnObjectMadeBeforeItWakesWhenTheScopeCloses) {
  GameObject* door = world.createObject("door");
  {
    World::BuildScope scope(world);
    // The door is already live, so without the scope its new component would wake inside this
    // call.
    probe(door);
    world.createObject("other");
    EXPECT_TRUE(journal.empty()) << "set up first, woken with the rest";
  }
  EXPECT_EQ(journal, (Journal{"door:awake", "door:enable"}));
  journal.clear();
  world.step(0.1f);
  EXPECT_EQ(journal, (Journal{"door:start", "door:update"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildAndKeepsItsOwnFlag) {
  GameObject* parent = world.createObject("parent");
  GameObject* child = world.createObject("child", &parent->transform());
  Probe* p = probe(child);
  // Gets awake, start and the first update out of the way, so the journal below holds only what
  // the flag changes cause.
  world.step(0.1f);
  journal.clear();

  parent->setActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(journal, (Journal{"child:disable"}));
  world.step(0.1f);
  // Still the one update from the step before the parent was switched off.
  EXPECT_EQ(p->updates, 1);

  parent->setActive(true);
  // Coming back brings enable alone; awake is not repeated.
  EXPECT_EQ(journal, (Journal{"child:disable", "child:enable"}));
  world.step(0.1f);
  EXPECT_EQ(p->updates, 2);
}

TEST_F(LifecycleTest, DisabledComponentStillWakesButDoesNotStartOrUpdate) {
  GameObject* go = world.createObject("go");
  // Holds back the waking so that the component can be disabled before its awake would run.
  go->setActive(false);
  Probe* p = probe(go);
  p->setEnabled(false);
  go->setActive(true);
  world.step(0.1f);
  // Awake depends on the object being active; enable, start and update depend on the component's
  // own flag too.
  EXPECT_EQ(journal, (Journal{"go:awake"}));
  p->setEnabled(true);
  world.step(0.1f);
  EXPECT_EQ(journal, (Journal{"go:awake", "go:enable", "go:start", "go:update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndEveryHolderThenReadsNone) {
  GameObject* go = world.createObject("doomed");
  GameObject* child = world.createObject("child", &go->transform());
  Probe* p = probe(go);
  // The three references cover an object, the transform of a child that goes down with it, and a
  // component, since all of them must turn empty together.
  Ref<GameObject> objectRef(go);
  Ref<Transform> childTransform(&child->transform());
  Ref<Probe> componentRef(p);
  world.step(0.1f);
  journal.clear();

  world.destroy(go);
  EXPECT_EQ(journal, (Journal{"doomed:disable"}));  // at once
  EXPECT_TRUE(objectRef);                           // still there this frame
  EXPECT_TRUE(go->isBeingDestroyed());
  world.step(0.1f);
  EXPECT_EQ(journal, (Journal{"doomed:disable", "doomed:destroy"}));
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(childTransform);
  EXPECT_FALSE(componentRef);
  // The child was never destroyed by name; it goes with its parent.
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyDuringUpdateSkipsTheRestOfThatFrame) {
  struct Killer : Component {
    Ref<GameObject> victim;
    // Calls destroy in the middle of the update pass, while the victim's own update is still due.
    void update() override { world().destroy(victim.get()); }
  };
  GameObject* a = world.createObject("a");
  GameObject* b = world.createObject("b");
  a->addComponent<Killer>()->victim = b;
  probe(b);
  // One step gives b its start, because starts precede all updates, then the disable from Killer's
  // destroy call, and the destroy entry before the step returns. No "b:update" may appear between
  // them.
  world.step(0.1f);
  // a runs first and destroys b before b's update.
  EXPECT_EQ(journal, (Journal{"b:start", "b:disable", "b:destroy"}));
}

TEST_F(LifecycleTest, NeverActiveObjectGetsNoDestroyCall) {
  GameObject* go = world.createObject("sleeper");
  go->setActive(false);
  probe(go);
  // The probe never woke, so it is owed neither a disable nor a destroy call.
  world.destroy(go);
  world.step(0.1f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject* go = world.createObject("go");
  Probe* p = probe(go);
  world.step(0.1f);
  // Destroying a component takes only that component away; the object still counts afterwards.
  world.destroy(p);
  world.step(0.1f);
  EXPECT_EQ(go->getComponent<Probe>(), nullptr);
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyHappensAfterTheDelayOfGameTime) {
  GameObject* go = world.createObject("go");
  Ref<GameObject> ref(go);
  // After the first step 0.3 of the 0.5 seconds have passed and the object remains; after the
  // second the total is 0.6 and it is gone.
  world.destroy(go, 0.5f);
  world.step(0.3f);
  EXPECT_TRUE(ref);
  world.step(0.3f);
  EXPECT_FALSE(ref);
}

// Execution order: lower runs earlier, whatever the creation order.
struct Early : Component {
  static constexpr std::string_view kTypeName = "Early";
  // Late sets no order of its own, and -100 puts Early ahead of that default.
  static void describe(TypeBuilder<Early>& t) { t.executionOrder(-100); }
  std::vector<std::string>* journal = nullptr;
  void update() override { journal->push_back("early"); }
};
struct Late : Component {
  static constexpr std::string_view kTypeName = "Late";
  std::vector<std::string>* journal = nullptr;
  void update() override { journal->push_back("late"); }
};

TEST_F(LifecycleTest, ExecutionOrderSettingRunsEarlierTypesFirst) {
  world.createObject("x")->addComponent<Late>()->journal = &journal;
  // Made second of three, yet it must write first, which creation order alone would not give.
  world.createObject("y")->addComponent<Early>()->journal = &journal;
  world.createObject("z")->addComponent<Late>()->journal = &journal;
  world.step(0.1f);
  EXPECT_EQ(journal, (Journal{"early", "late", "late"}));
}

// The frame visits only the components whose types have a hook; how a type comes by its hook
// must not matter, or a component would silently stop running.
struct Writer : Component {
  std::vector<std::string>* journal = nullptr;
  void note(const char* what) { journal->push_back(gameObject().name() + ":" + what); }
};
struct StepsAndUpdates : Writer {
 protected:
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
};
// Declares no hook itself, so looking only at a type's own members would miss the two it inherits.
struct InheritsItsHooks : StepsAndUpdates {};
struct KeepsItsHookPrivate : Writer {
 private:
  // Private here, so it cannot be named from outside the class, yet it must be found and called
  // through the base.
  void lateUpdate() override { note("late"); }
};
struct OverloadsItsHook : Writer {
  // Shares its name with the hook without being one, so the name update alone does not tell which
  // function is meant.
  void update(float) {}

 protected:
  void update() override { note("update"); }
};
struct HasNoHook : Writer {};

TEST_F(LifecycleTest, EveryComponentWithAHookIsCalledHoweverItsTypeGotIt) {
  auto add = [&](auto* c) { c->journal = &journal; };
  add(world.createObject("own")->addComponent<StepsAndUpdates>());
  add(world.createObject("inherited")->addComponent<InheritsItsHooks>());
  add(world.createObject("private")->addComponent<KeepsItsHookPrivate>());
  add(world.createObject("overloaded")->addComponent<OverloadsItsHook>());
  add(world.createObject("none")->addComponent<HasNoHook>());
  world.step(0.02f);  // one physics step
  // Entries are grouped by phase and not by object: the fixed steps, then the updates, then the
  // late update. That is why "private", made third, comes last, and "none" is absent.
  EXPECT_EQ(journal, (Journal{"own:fixed", "inherited:fixed", "own:update", "inherited:update",
                              "overloaded:update", "private:late"}));
  // The mask has one bit for each kind of hook, so 0 means the frame has no reason to visit this
  // type.
  EXPECT_EQ(typeInfoOf<HasNoHook>().hooks, 0);
  EXPECT_EQ(typeInfoOf<InheritsItsHooks>().hooks, kFixedUpdateHook | kUpdateHook);
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheAccumulator) {
  GameObject* go = world.createObject("go");
  Probe* p = probe(go);
  std::vector<int> steps;
  for (int i = 0; i < 4; ++i) {
    int before = p->fixedUpdates;
    world.step(0.05f);
    steps.push_back(p->fixedUpdates - before);
  }
  // A physics step takes 0.02 s. The first frame of 0.05 s pays for 2 steps and leaves 0.01, the
  // next has 0.06 and pays for 3 with nothing left, and the pattern repeats.
  EXPECT_EQ(steps, (std::vector<int>{2, 3, 2, 3}));

  steps.clear();
  world.setTimeScale(0.5f);
  for (int i = 0; i < 8; ++i) {
    int before = p->fixedUpdates;
    world.step(0.05f);
    steps.push_back(p->fixedUpdates - before);
  }
  // At half speed a frame adds 0.025 s. The remainders are 0.005, 0.01 and 0.015, so the fourth
  // frame has 0.04 and runs 2 steps.
  EXPECT_EQ(steps, (std::vector<int>{1, 1, 1, 2, 1, 1, 1, 2}));

  // Scaled time stands still and no physics step falls due, while unscaled time goes on.
  world.setTimeScale(0);
  int before = p->fixedUpdates;
  world.step(0.05f);
  EXPECT_EQ(p->fixedUpdates, before);
  EXPECT_EQ(world.time().deltaTime, 0.0f);
  EXPECT_GT(world.time().unscaledDeltaTime, 0.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct Pan : Component {
  static constexpr std::string_view kTypeName = "TestPan";
};
struct Mover : Component {
  static constexpr std::string_view kTypeName = "TestMover";
  bool sawPan = false;
  // Runs while the requirements are being added, so it records whether Pan was already on the
  // object at that moment.
  void awake() override { sawPan = getComponent<Pan>() != nullptr; }
};
struct Dispatcher : Component {
  static constexpr std::string_view kTypeName = "TestDispatcher";
  static void describe(TypeBuilder<Dispatcher>& t) {
    // The order matters: Pan is listed first so that it is there when Mover wakes.
    t.requireComponent<Pan>().requireComponent<Mover>();
  }
};

TEST(RequiredComponentsTest, AddingATypeBringsItsRequirementsFirstAndOnlyOnce) {
  World world;
  GameObject* cam = world.createObject("Main Camera");
  cam->addComponent<Pan>();
  cam->addComponent<Dispatcher>();
  // Three components: the Pan added by hand, which also meets the requirement, then Mover, then
  // Dispatcher.
  ASSERT_EQ(cam->components().size(), 3u);
  EXPECT_EQ(cam->getComponents<Pan>().size(), 1u);
  EXPECT_TRUE(cam->getComponent<Mover>()->sawPan);
  // The type that asked comes last in the list, after what it requires.
  EXPECT_EQ(dynamic_cast<Dispatcher*>(cam->components().back().get()),
            cam->getComponent<Dispatcher>());
}

TEST(RequiredComponentsTest, SceneEntryClaimsTheComponentARequirementAdded) {
  World world;
  GameObject* cam = world.createObject("Main Camera");
  cam->addComponentOfType(typeInfoOf<Dispatcher>());
  // Returns the Mover that Dispatcher brought along instead of adding another. That one is then
  // claimed, so the next request for the type makes a new component.
  Component* mover = cam->addComponentOfType(typeInfoOf<Mover>());
  EXPECT_EQ(mover, cam->getComponent<Mover>());
  EXPECT_EQ(cam->getComponents<Mover>().size(), 1u);
  // A second entry of the same type is a component of its own.
  cam->addComponentOfType(typeInfoOf<Mover>());
  EXPECT_EQ(cam->getComponents<Mover>().size(), 2u);
}

TEST(RequiredComponentsTest, TemplateCopyKeepsTheTemplatesComponentsExactly) {
  World world;
  GameObject* tmpl = world.createObject("tmpl");
  tmpl->addComponent<Dispatcher>();
  GameObject* copy = world.instantiate(*tmpl);
  // The template already holds what Dispatcher requires. Applying the requirements again on top of
  // the copied components would make this count larger.
  EXPECT_EQ(copy->components().size(), tmpl->components().size());
}

}  // namespace
}  // namespace engine
