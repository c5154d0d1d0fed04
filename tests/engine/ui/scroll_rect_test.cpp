#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using ui_test::UiScene;

// Records the drag notifications, as a paging component on the scroll view would.
struct DragListener : Component {
  std::vector<std::string> heard;
  void Begin(Vec2) { heard.push_back("begin"); }
  void Drag(Vec2) { heard.push_back("drag"); }
  void End(Vec2) { heard.push_back("end"); }
};

// A 400 x 300 view at the screen's centre over content three views wide, whose left edge starts
// at the view's left edge: content x runs from 0 (left end) to -800 (right end).
class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = scene.place<Image, ScrollRect, UiMask>("view", kCentre, {400, 300});
    scroll = view->getComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* c = scene.world.createObject("content", &view->transform());
    content = c->addComponent<UiRect>();
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1200, 300};
    scroll->content = content;
  }
  float x() const { return content->anchoredPosition.x; }
  // Presses at the centre and drags by `dx` in steps of `step` pixels, one frame each.
  void dragBy(float dx, float step) {
    scene.press(kCentre);
    Vec2 at = kCentre;
    for (float moved = 0; std::fabs(moved) < std::fabs(dx); moved += step) {
      at.x += step;
      scene.moveTo(at);
    }
    pointer = at;
  }

  static constexpr Vec2 kCentre{640, 400};
  UiScene scene;
  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  UiRect* content = nullptr;
  Vec2 pointer;
};

TEST_F(ScrollRectTest, DragMovesContentFromWhereTheDragBeganAndMeasuresVelocity) {
  scene.press(kCentre);
  scene.moveTo(kCentre + Vec2{-6, 0});  // below the threshold: nothing yet
  EXPECT_EQ(x(), 0);
  EXPECT_FALSE(scroll->dragging());
  scene.moveTo(kCentre + Vec2{-20, 0});  // the drag begins here
  EXPECT_TRUE(scroll->dragging());
  EXPECT_EQ(x(), 0);
  scene.moveTo(kCentre + Vec2{-120, 0});
  EXPECT_FLOAT_EQ(x(), -100);
  EXPECT_LT(scroll->velocity.x, 0);
  EXPECT_EQ(scroll->velocity.y, 0);
  EXPECT_EQ(content->anchoredPosition.y, 0);  // vertical scrolling is off
}

TEST_F(ScrollRectTest, ReleasedContentGlidesOnAndSlowsDown) {
  content->sizeDelta.x = 100000;  // far from any edge
  dragBy(-300, -30);
  scene.release(pointer);
  float lastX = x();
  float lastSpeed = std::fabs(scroll->velocity.x);
  ASSERT_GT(lastSpeed, 0);
  for (int i = 0; i < 10; ++i) {
    scene.frame();
    EXPECT_LT(x(), lastX) << "frame " << i;
    EXPECT_LT(std::fabs(scroll->velocity.x), lastSpeed) << "frame " << i;
    lastX = x();
    lastSpeed = std::fabs(scroll->velocity.x);
  }
  // The speed lost per second is the deceleration rate's complement.
  const float before = scroll->velocity.x;
  for (int i = 0; i < 60; ++i) scene.frame();
  EXPECT_NEAR(scroll->velocity.x / before, 0.135f, 0.005f);
  for (int i = 0; i < 600; ++i) scene.frame();
  EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollRectTest, FlungPastTheEndItComesToRestAtTheEnd) {
  dragBy(-300, -30);
  scene.release(pointer);
  for (int i = 0; i < 300; ++i) scene.frame();
  EXPECT_EQ(scroll->velocity.x, 0);
  EXPECT_NEAR(x(), -800, 0.5f);
}

TEST_F(ScrollRectTest, WritingZeroVelocityStopsTheGlide) {
  dragBy(-300, -30);
  scene.release(pointer);
  scene.frame();
  scroll->velocity = {};
  const float stoppedAt = x();
  scene.frame();
  scene.frame();
  EXPECT_EQ(x(), stoppedAt);
}

TEST_F(ScrollRectTest, PullingPastAnEdgeResistsAndSpringsBack) {
  dragBy(200, 20);  // content's left edge pulled 180 past the view's
  const float pulled = x();
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 180);
  scene.release(pointer);
  for (int i = 0; i < 60; ++i) scene.frame();
  EXPECT_NEAR(x(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdge) {
  scroll->movementType = ScrollMovement::Clamped;
  dragBy(200, 20);
  EXPECT_EQ(x(), 0);
}

TEST_F(ScrollRectTest, DragNotificationsArriveInOrder) {
  auto* listener = view->addComponent<DragListener>();
  scroll->onBeginDrag.add(listener, &DragListener::Begin);
  scroll->onDrag.add(listener, &DragListener::Drag);
  scroll->onEndDrag.add(listener, &DragListener::End);
  dragBy(-60, -30);
  scene.frame();  // held still: no drag notice
  scene.release(pointer);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
}

TEST_F(ScrollRectTest, DraggingFromAButtonInsideScrollsInsteadOfClicking) {
  GameObject* page =
      scene.place<Image, Button>("page button", kCentre, {100, 100}, &content->gameObject());
  int clicks = 0;
  page->getComponent<Button>()->onClick.add(this, [&] { ++clicks; });
  dragBy(-100, -25);
  scene.release(pointer);
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(x(), 0);
  scroll->stopMovement();
  scene.tap(page->getComponent<UiRect>()->screenRect().center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromLeftEndToRightEnd) {
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0);
  content->anchoredPosition.x = -800;
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1);
  scroll->setNormalizedPosition({0.5f, 0});
  EXPECT_FLOAT_EQ(x(), -400);
}

}  // namespace
}  // namespace engine
