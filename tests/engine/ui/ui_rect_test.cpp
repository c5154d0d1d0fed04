/*
 * Checks how a UiRect turns anchors, pivot, offset and size into a rectangle in screen pixels. A
 * table of cases runs the same steps, each in a fresh UiScene: set the screen and canvas match,
 * lay out one rectangle through setRect(), then compare screenRect() with the expected pixels.
 * Further tests cover a child inside a transformed parent and a canvas with scaling turned off.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using ui_test::describeRect;
using ui_test::nearlySame;
using ui_test::UiScene;

// One row of the layout table; `setUp` receives a new UiRect directly under the canvas, and `what`
// names the row when it fails.
struct LayoutCase {
  std::string what;
  Vec2 screen;
  float match;  // canvas matchWidthOrHeight
  std::function<void(UiRect& r)> setUp;
  Rect expected;  // screen pixels
};

// Sets all five layout inputs, so a case doesn't depend on a new UiRect's defaults.
void setRect(UiRect& r, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
}

TEST(UiRectTest, PlacesRectanglesByAnchorsPivotAndCanvasScale) {
  const Vec2 c{0.5f, 0.5f};
  const std::vector<LayoutCase> cases = {
      {"centred",
       {1280, 800},
       0,
       [&](UiRect& r) {
         setRect(r, c, c, c, {0, 0}, {100, 50});
       },
       {590, 375, 100, 50}},
      {"stretched with a margin",
       {1280, 800},
       0,
       [&](UiRect& r) {
         // With stretched anchors sizeDelta is added to the parent's size: 1280 - 20 = 1260 wide,
         // centred, which leaves 10 on each side.
         setRect(r, {0, 0}, {1, 1}, c, {0, 0}, {-20, -20});
       },
       {10, 10, 1260, 780}},
      {"bottom-left corner, pivot at its own corner",
       {1280, 800},
       0,
       [&](UiRect& r) {
         setRect(r, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40});
       },
       {10, 20, 30, 40}},
      {"top-right corner",
       {1280, 800},
       0,
       [&](UiRect& r) {
         // The pivot corner lands 5 in from the screen's corner: 1280 - 5 - 30 = 1245 and 800 - 5
         // - 40 = 755.
         setRect(r, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 40});
       },
       {1245, 755, 30, 40}},
      {"twice the reference screen doubles everything",
       {2560, 1600},
       0,
       [&](UiRect& r) {
         // The offset scales as well: the centre is at 1280 + 2 * 10 = 1300, so the left edge is
         // at 1200.
         setRect(r, c, c, c, {10, 0}, {100, 50});
       },
       {1200, 750, 200, 100}},
      {"matching height on a low screen halves",
       {1280, 400},
       1,
       [&](UiRect& r) {
         // Height decides alone: 400 / 800 = 0.5.
         setRect(r, c, c, c, {0, 0}, {100, 50});
       },
       {615, 187.5f, 50, 25}},
      {"matching width on the same screen keeps scale 1",
       {1280, 400},
       0,
       [&](UiRect& r) {
         setRect(r, c, c, c, {0, 0}, {100, 50});
       },
       {590, 175, 100, 50}},
      {"half match blends in log space",
       {2560, 400},
       0.5f,
       [&](UiRect& r) {
         // Width asks for scale 2 and height for 0.5; in log space these average to 1, where a
         // plain average would give 1.25.
         setRect(r, c, c, c, {0, 0}, {100, 50});
       },
       {1230, 175, 100, 50}},
  };
  for (const LayoutCase& k : cases) {
    UiScene scene;
    scene.screen = k.screen;
    scene.canvas->matchWidthOrHeight = k.match;
    auto* r =
        scene.world.createObject("r", &scene.canvasObject->transform())->addComponent<UiRect>();
    k.setUp(*r);
    const Rect got = r->screenRect();
    EXPECT_TRUE(nearlySame(got, k.expected))
        << k.what << ": expected " << describeRect(k.expected) << ", got " << describeRect(got);
  }
}

TEST(UiRectTest, ChildLiesInsideItsParentAndFollowsTransformOffsetAndScale) {
  UiScene scene;
  GameObject* panel = scene.place("panel", {640, 400}, {200, 200});
  auto* child = scene.world.createObject("child", &panel->transform())->addComponent<UiRect>();
  setRect(*child, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  // The panel spans (540, 300) to (740, 500), and the child's top-right corner sits on the
  // panel's.
  EXPECT_TRUE(nearlySame(child->screenRect(), {690, 450, 50, 50}))
      << describeRect(child->screenRect());
  // rect() is in the child's own units, measured from its pivot; with the pivot at the top-right
  // corner, x and y are negative.
  EXPECT_TRUE(nearlySame(child->rect(), {-50, -50, 50, 50})) << describeRect(child->rect());

  // Moving and scaling the panel's transform (as a tween would) carries the child along.
  panel->transform().setLocalPosition({10, 0, 0});
  panel->transform().setLocalScale({2, 2, 1});
  // The panel grows about its central pivot, now at (650, 400): 650 - 200 = 450. Its own scale
  // does not enlarge the offset of 10.
  EXPECT_TRUE(nearlySame(panel->getComponent<UiRect>()->screenRect(), {450, 200, 400, 400}))
      << describeRect(panel->getComponent<UiRect>()->screenRect());
  EXPECT_TRUE(nearlySame(child->screenRect(), {750, 500, 100, 100}))
      << describeRect(child->screenRect());

  // Scaled to nothing: a point, which contains nothing.
  panel->transform().setLocalScale({0, 0, 1});
  EXPECT_EQ(child->screenRect().width, 0);
}

TEST(UiRectTest, CanvasWithoutScalingUsesOnePixelPerUnit) {
  UiScene scene;
  // Twice the reference size, so that the scaled mode would give 2 here and the two modes can be
  // told apart.
  scene.screen = {2560, 1600};
  scene.canvas->scaleWithScreenSize = false;
  EXPECT_EQ(scene.canvas->scaleFactor(), 1);
  EXPECT_EQ(scene.canvas->size(), (Vec2{2560, 1600}));
}

}  // namespace
}  // namespace engine
