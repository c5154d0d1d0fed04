/*
 * Checks an Image's numbers without drawing: the clamped fill amount, the part of rect and uv that
 * a filled image shows, and the sizes taken from a sprite. Shapes come from drawnShape, which is
 * given the full rect and returns an empty optional when there is nothing to show.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_rect.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using ui_test::describeRect;
using ui_test::nearlySame;
using ui_test::UiScene;

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
  struct FillCase {
    float set, expected;
  };
  UiScene scene;
  auto* image = scene.place<Image>("bar", {640, 400}, {100, 10})->getComponent<Image>();
  // Infinity clamps to 1 like any large value. NaN needs its own handling, since it compares false
  // with both bounds, and has to become 0.
  for (const FillCase& k : std::vector<FillCase>{{0.3f, 0.3f},
                                                 {1.004f, 1},
                                                 {-0.5f, 0},
                                                 {0, 0},
                                                 {1, 1},
                                                 {std::numeric_limits<float>::infinity(), 1},
                                                 {std::nanf(""), 0}}) {
    image->setFillAmount(k.set);
    EXPECT_EQ(image->fillAmount(), k.expected) << "set " << k.set;
  }
}

TEST(ImageTest, FilledImageShowsThePartFromItsOrigin) {
  struct ShapeCase {
    std::string what;
    FillMethod method;
    int origin;
    Rect rect, uv;
  };
  UiScene scene;
  auto* image = scene.place<Image>("bar", {150, 120}, {200, 40})->getComponent<Image>();
  image->type = ImageType::Filled;
  image->setFillAmount(0.25f);
  // Position and size of the placed image: centre 150, 120 minus half of 200 by 40 gives the
  // corner 50, 100.
  const Rect full{50, 100, 200, 40};
  // A quarter of the width is 50, so filling from the right starts at 50 + 150 = 200 with u from
  // 0.75. Vertically a quarter is 10, and the top part starts at 100 + 30 = 130. The uv is cut
  // along with the rect, so the picture is cropped and not squeezed.
  for (const ShapeCase& k : std::vector<ShapeCase>{
           {"from the left", FillMethod::Horizontal, 0, {50, 100, 50, 40}, {0, 0, 0.25f, 1}},
           {"from the right", FillMethod::Horizontal, 1, {200, 100, 50, 40}, {0.75f, 0, 0.25f, 1}},
           {"from the bottom", FillMethod::Vertical, 0, {50, 100, 200, 10}, {0, 0, 1, 0.25f}},
           {"from the top", FillMethod::Vertical, 1, {50, 130, 200, 10}, {0, 0.75f, 1, 0.25f}},
       }) {
    image->fillMethod = k.method;
    image->fillOrigin = k.origin;
    const auto shape = image->drawnShape(full);
    // Asserted before the shape is read, because dereferencing an empty optional is undefined.
    ASSERT_TRUE(shape) << k.what;
    EXPECT_TRUE(nearlySame(shape->rect, k.rect) && nearlySame(shape->uv, k.uv))
        << k.what << ": rect " << describeRect(shape->rect) << " uv " << describeRect(shape->uv);
  }
  image->setFillAmount(0);
  EXPECT_FALSE(image->drawnShape(full));
}

TEST(ImageTest, NativeSizeAndAspectComeFromTheInjectedSpriteSize) {
  UiScene scene;
  auto* image = scene.place<Image>("icon", {640, 400}, {100, 100})->getComponent<Image>();
  UiRect* r = image->uiRect();
  // Anchors set apart on purpose, so the test can see whether setNativeSize touches them.
  r->anchorMin = {0.2f, 0.2f};
  r->anchorMax = {0.8f, 0.8f};

  image->setNativeSize();  // no size known: nothing changes
  EXPECT_EQ(r->sizeDelta, (Vec2{100, 100}));
  EXPECT_EQ(r->anchorMax, (Vec2{0.8f, 0.8f}));

  // The source answers 64 by 32 whatever sprite it is asked about, so the image needs none.
  scene.world.system<UiEnvironment>().setSpriteSizeSource(
      [](const Ref<Sprite>&) -> std::optional<Vec2> {
        return Vec2{64, 32};
      });
  image->setNativeSize();
  EXPECT_EQ(r->sizeDelta, (Vec2{64, 32}));
  // Taking the native size also brings the two anchors together.
  EXPECT_EQ(r->anchorMax, r->anchorMin);

  // A 2:1 sprite kept in proportion inside a square, centred by the pivot.
  image->preserveAspect = true;
  const auto shape = image->drawnShape({0, 0, 100, 100});
  ASSERT_TRUE(shape);
  // Width 100 at 2:1 gives height 50; the 50 left over is split by the pivot, so y starts at 25.
  EXPECT_TRUE(nearlySame(shape->rect, {0, 25, 100, 50})) << describeRect(shape->rect);
}

}  // namespace
}  // namespace engine
