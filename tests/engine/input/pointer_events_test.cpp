/*
 * Checks how PointerEvents turns the primary pointer into down, drag and up calls on the
 * components of one object. On a press it asks a picker, here a simple split of the screen, for
 * the object hit, and that object gets the rest of the press. Probe components write what they
 * hear into one shared journal, whose order is then compared. The tests also cover objects
 * destroyed during a press and an early dispatch() before the step.
 */
#include "engine/input/pointer_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Journals "object:event" for every pointer event it hears.
struct PointerProbe : Component {
  // The journal belongs to the fixture and must be set before the first event, because record()
  // writes through it unchecked.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void onPointerDown() override { record("down"); }
  void onPointerDrag() override { record("drag"); }
  void onPointerUp() override { record("up"); }
  void record(const char* what) {
    // The label tells apart several probes on one object, which would otherwise share the object's
    // name.
    journal->push_back((label.empty() ? gameObject().name() : label) + ":" + what);
  }
};

class PointerEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    left = world.createObject("left");
    right = world.createObject("right");
    addProbe(left.get());
    addProbe(right.get());
    // The fake picker: the left half of the screen is `left`, the right half `right`.
    world.system<PointerEvents>().setPicker([this](Vec2 px) -> GameObject* {
      // Counts the questions asked, so a test can show that drags and lifts do not pick again.
      ++picks;
      GameObject* hit = px.x < 640 ? left.get() : right.get();
      return hit;
    });
  }
  PointerProbe* addProbe(GameObject* go, std::string label = {}) {
    auto* p = go->addComponent<PointerProbe>();
    p->journal = &journal;
    p->label = std::move(label);
    return p;
  }
  // Events are fed between beginFrame() and the step, and delivery to the components happens
  // inside the step.
  void frame(const std::function<void(Input&)>& feed = {}) {
    input.beginFrame();
    if (feed) feed(input);
    world.step(kFrame);
  }

  World world;
  Input& input = world.system<Input>();
  // Handles rather than plain pointers, so that a test can see them turn empty once the object is
  // freed.
  Ref<GameObject> left, right;
  std::vector<std::string> journal;
  int picks = 0;
};

// At x = 900 the picker would answer right, since 900 is not below 640. The drag and the up still
// go to left, where the press at x = 100 began.
TEST_F(PointerEventsTest, OnlyThePickedObjectHearsAndUpGoesToItWhereverThePointerIs) {
  frame([](Input& in) { in.touchDown(0, {100, 100}); });
  frame();                                                // held still: drag all the same
  frame([](Input& in) { in.touchMove(0, {900, 100}); });  // over `right` now
  frame([](Input& in) { in.touchUp(0, {900, 100}); });
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"left:down", "left:drag", "left:drag", "left:up"}));
  EXPECT_EQ(picks, 1);  // only the press asks the picker
  EXPECT_EQ(world.system<PointerEvents>().pressedObject(), nullptr);
}

TEST_F(PointerEventsTest, PressOnNothingSendsNothing) {
  // Replaces the fixture's picker. With no object to hold the press, its later frames have no
  // receiver either.
  world.system<PointerEvents>().setPicker([](Vec2) { return nullptr; });
  frame([](Input& in) { in.touchDown(0, {100, 100}); });
  frame();
  frame([](Input& in) { in.touchUp(0, {100, 100}); });
  EXPECT_TRUE(journal.empty());
}

// Components hear in the order they were added. The tap is spread over two frames, down and then
// up, and neither of them adds a drag.
TEST_F(PointerEventsTest, EveryComponentOfTheObjectHearsDisabledOnesToo) {
  addProbe(left.get(), "second")->setEnabled(false);
  frame([](Input& in) {
    in.touchDown(0, {100, 100});
    in.touchUp(0, {100, 100});
  });
  frame();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"left:down", "second:down", "left:up", "second:up"}));
}

TEST_F(PointerEventsTest, ObjectDestroyedMidPressStopsHearingWithoutHarm) {
  frame([](Input& in) { in.touchDown(0, {100, 100}); });
  // The object is marked in the middle of the press. From here on neither a drag nor an up may
  // reach its probe, before or after it is freed.
  world.destroy(left.get());
  frame();  // freed at the end of this frame
  frame();
  frame([](Input& in) { in.touchUp(0, {100, 100}); });
  EXPECT_EQ(journal, (std::vector<std::string>{"left:down"}));
  EXPECT_FALSE(left);
}

TEST_F(PointerEventsTest, HandlerThatDestroysItsObjectEndsDeliveryToTheRest) {
  struct Destroyer : Component {
    void onPointerDown() override { world().destroy(&gameObject()); }
  };
  GameObject* doomed = world.createObject("doomed");
  doomed->addComponent<Destroyer>();
  addProbe(doomed);  // after the destroyer: marked with its object, so it never hears
  // The lambda keeps a plain pointer to an object that is freed with the first frame. Only a press
  // asks the picker, so no second press may be fed in this test.
  world.system<PointerEvents>().setPicker([doomed](Vec2) { return doomed; });
  frame([](Input& in) { in.touchDown(0, {100, 100}); });
  frame([](Input& in) { in.touchUp(0, {100, 100}); });
  EXPECT_TRUE(journal.empty());
}

TEST_F(PointerEventsTest, EarlyDispatchIsNotRepeatedInTheStep) {
  input.beginFrame();
  input.touchDown(0, {100, 100});
  // Delivers the press at once. The step that follows must recognise it as handled, or the journal
  // would hold a second down and the picker would be asked twice.
  world.system<PointerEvents>().dispatch();  // as a hook before the updates would
  world.step(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"left:down"}));
  EXPECT_EQ(picks, 1);
}

TEST_F(PointerEventsTest, PressIsDeliveredBeforeTheUpdatesOfItsFrame) {
  struct Watcher : Component {
    std::vector<std::string>* journal = nullptr;
    void update() override { journal->push_back("update"); }
  };
  world.createObject("watcher")->addComponent<Watcher>()->journal = &journal;
  frame();
  // Drops the update entry of the frame before, so the journal holds just the frame of the press.
  journal.clear();
  frame([](Input& in) { in.touchDown(0, {100, 100}); });
  EXPECT_EQ(journal, (std::vector<std::string>{"left:down", "update"}));
}

// With simulation off there is no touch at all, so these events must come from the primary
// pointer. The press at x = 900 lies in the right half.
TEST_F(PointerEventsTest, MouseWorksAsThePointerToo) {
  input.setMouseSimulatesTouch(false);
  frame([](Input& in) { in.mouseButton(0, true, {900, 10}); });
  frame([](Input& in) { in.mouseButton(0, false, {900, 10}); });
  EXPECT_EQ(journal, (std::vector<std::string>{"right:down", "right:up"}));
}

}  // namespace
}  // namespace engine
