/*
 * Feeds touches into a simulated world one frame at a time and checks which of three static
 * pointer events come out. A counting component subscribes to those events while it is enabled, so
 * a test steps the world and then reads the totals. Each test builds the rig first and settles it;
 * after that, an input change is begun with beginFrame, queued, and taken up by the next step.
 */
#include "game/input/main_script.h"

#include "engine/setup/ui_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/scenes/state_saver_and_loader.h"
#include "tests/game/input/drag_scene_fixture.h"

namespace game::input_test {
namespace {

// Counts what the dispatcher raises.
struct TouchCounter : engine::Component {
  int begins = 0, moves = 0, ends = 0;
  engine::Vec3 lastBegin;
  void OnBegin(engine::Vec3 p) {
    ++begins;
    lastBegin = p;
  }
  void OnMove() { ++moves; }
  void OnEnd() { ++ends; }
  void onEnable() override {
    MainScript::OnMouseDown.add(this, &TouchCounter::OnBegin);
    MainScript::OnMouseMoved.add(this, &TouchCounter::OnMove);
    MainScript::OnMouseEnded.add(this, &TouchCounter::OnEnd);
  }
  void onDisable() override {
    MainScript::OnMouseDown.remove(this, &TouchCounter::OnBegin);
    MainScript::OnMouseMoved.remove(this, &TouchCounter::OnMove);
    MainScript::OnMouseEnded.remove(this, &TouchCounter::OnEnd);
  }
};

class MainScriptTest : public DragSceneTest {
 protected:
  TouchCounter* counter() {
    // Created on first request and kept afterwards, so repeated calls share one tally, and a test
    // that never asks for it runs with no counter subscribed.
    if (!counter_) counter_ = world.createObject("counter")->addComponent<TouchCounter>();
    return counter_;
  }
  TouchCounter* counter_ = nullptr;
};

TEST_F(MainScriptTest, BringsItsCompanionsAndPublishesTheHalfHeight) {
  buildRig(32, 10);
  settle();
  EXPECT_NE(cameraObject->getComponent<CameraController>(), nullptr);
  EXPECT_NE(cameraObject->getComponent<ItemMover>(), nullptr);
  EXPECT_NE(cameraObject->getComponent<StateSaverAndLoader>(), nullptr);
  // The published value is half of the second size given to buildRig: 10 gives 5, while taking 32
  // by mistake would give 16.
  EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5);
  EXPECT_EQ(MainScript::instance.get(), dispatcher);
}

TEST_F(MainScriptTest, FirstTouchPhasesBecomeTheThreeEvents) {
  buildRig();
  TouchCounter* c = counter();
  settle();
  input().beginFrame();
  input().touchDown(0, {100, 200});
  world.step(kFrame);
  EXPECT_EQ(c->begins, 1);
  EXPECT_EQ(c->lastBegin, (engine::Vec3{100, 200, 0}));
  world.step(kFrame);  // stationary: nothing
  input().beginFrame();
  input().touchMove(0, {120, 200});
  world.step(kFrame);
  input().beginFrame();
  input().touchUp(0, {120, 200});
  world.step(kFrame);
  // Read once more at the end, since a stationary or moving frame mistaken for a new touch would
  // have raised it to 2.
  EXPECT_EQ(c->begins, 1);
  EXPECT_EQ(c->moves, 1);
  EXPECT_EQ(c->ends, 1);
}

TEST_F(MainScriptTest, SecondFingerRaisesNothing) {
  buildRig();
  TouchCounter* c = counter();
  settle();
  input().beginFrame();
  input().touchDown(0, {100, 100});
  world.step(kFrame);
  input().beginFrame();
  input().touchDown(1, {500, 500});
  // Finger 1 lands and moves within one frame while finger 0 rests, so a move counted here could
  // only come from the second finger.
  input().touchMove(1, {520, 500});
  world.step(kFrame);
  input().beginFrame();
  input().touchUp(1, {520, 500});
  world.step(kFrame);
  EXPECT_EQ(c->begins, 1);
  EXPECT_EQ(c->moves, 0);
  EXPECT_EQ(c->ends, 0);
}

TEST_F(MainScriptTest, CancelledTouchEndsLikeALiftOnce) {
  buildRig();
  TouchCounter* c = counter();
  settle();
  input().beginFrame();
  input().touchDown(0, {100, 100});
  world.step(kFrame);
  input().beginFrame();
  input().touchMove(0, {140, 100});
  world.step(kFrame);
  input().beginFrame();
  // The cancel carries no position, which is why the pointer is expected to stay at the last move,
  // (140, 100).
  input().touchCancel(0);
  world.step(kFrame);
  EXPECT_EQ(c->ends, 1);
  EXPECT_EQ(input().pointerPosition(), (engine::Vec2{140, 100})) << "where it was last seen";
  // Further frames without new input: a cancelled touch that lingered would be reported again and
  // push the count to 2.
  runFor(0.1f);
  EXPECT_EQ(c->ends, 1) << "the gone touch ends once";
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(MainScriptTest, TouchBeginningOnAButtonRaisesNoBeginButItsMovesAndLift) {
  buildRig();
  engine::installUiEnvironment(world);
  {
    engine::World::BuildScope build(world);
    engine::GameObject* canvas = world.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* button = world.createObject("Button", &canvas->transform());
    auto* rect = button->addComponent<engine::UiRect>();
    rect->sizeDelta = {200, 100};  // centred on the screen
    button->addComponent<engine::Image>();
    button->addComponent<engine::Button>();
  }
  TouchCounter* c = counter();
  settle();
  input().beginFrame();
  input().touchDown(0, {640, 400});  // on the button
  world.step(kFrame);
  input().beginFrame();
  // The button holds back the begin alone. The move to x = 900, 260 to the right of the
  // touch-down, and the lift there still count.
  input().touchMove(0, {900, 400});
  world.step(kFrame);
  input().beginFrame();
  input().touchUp(0, {900, 400});
  world.step(kFrame);
  EXPECT_EQ(c->begins, 0);
  EXPECT_EQ(c->moves, 1);
  EXPECT_EQ(c->ends, 1);
  // The same finger index is used again after its lift, showing that the suppression lasts for one
  // touch and is not tied to the index.
  input().beginFrame();
  input().touchDown(0, {100, 100});  // off the button, nothing selected any more
  world.step(kFrame);
  EXPECT_EQ(c->begins, 1);
}

TEST_F(MainScriptTest, TouchesWithNoSubscriberCauseNoFailure) {
  buildRig();
  settle();
  // With no counter created and the item mover disabled, neither of them takes part while all
  // three phases are raised.
  cameraObject->getComponent<ItemMover>()->setEnabled(false);
  down({0, 0});
  moveTo({1, 1});
  up();
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
}

}  // namespace
}  // namespace game::input_test
