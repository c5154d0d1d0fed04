/*
 * Checks the size and place of what a SpriteRenderer draws: its world box under pivot, scale,
 * rotation and flip, the nine patches of sliced mode, and the choice between the sprite's own size
 * and the drawn size. Sizes in units come from pixels divided by pixels per unit, and the expected
 * numbers below are worked out from that. The sliced tests call slicedPatches directly and compare
 * its result with the size set on the renderer.
 */
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_geometry.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

using render_test::expectBoundsNear;
using render_test::makeSprite;

// One row of the table below: the picture in pixels, its pivot as a fraction of the picture, the
// transform with its angle in degrees about z, and the world box as center and extents (half
// sizes).
struct BoundsCase {
  const char* label;
  float widthPx, heightPx, pixelsPerUnit;
  Vec2 pivot;
  Vec3 position, scale;
  float angle;
  bool flipX;
  Bounds expected;
};

// Row A, traced: 200 x 100 px at 100 per unit is 2 x 1 units, and the bottom pivot puts it at x
// -1..1, y 0..1. Scale 2 on x gives x -2..2. Turning by 90 degrees sends (x, y) to (-y, x), so x
// is -1..0 and y is -2..2, and moving by (3, 4) gives x 2..3, y 2..6. That is center (2.5, 4) with
// extents (0.5, 2). In the last row the depth 0.1 times the z scale of -3 becomes 0.3, with its
// sign dropped.
TEST(SpriteRendererBounds, FollowPivotScaleRotationAndFlip) {
  const BoundsCase cases[] = {
      {"A: pivot at bottom, scaled and turned 90",
       200,
       100,
       100,
       {0.5f, 0},
       {3, 4, 0},
       {2, 1, 1},
       90,
       false,
       {{2.5f, 4, 0}, {0.5f, 2, 0.1f}}},
      {"B: unit sprite turned 45",
       100,
       100,
       100,
       {0.5f, 0.5f},
       {},
       {1, 1, 1},
       45,
       false,
       {{0, 0, 0}, {0.70711f, 0.70711f, 0.1f}}},
      {"C: negative scale keeps positive extents",
       64,
       128,
       32,
       {0.5f, 0.5f},
       {1, 1, 0},
       {-1, 1, 1},
       0,
       false,
       {{1, 1, 0}, {1, 2, 0.1f}}},
      {"flip mirrors the box about the pivot",
       100,
       100,
       100,
       {0, 0},
       {},
       {1, 1, 1},
       0,
       true,
       {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.1f}}},
      {"depth follows scale z",
       16,
       16,
       16,
       {0.5f, 0.5f},
       {0, 0, 2},
       {1, 1, -3},
       0,
       false,
       {{0, 0, 2}, {0.5f, 0.5f, 0.3f}}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    auto sprite = makeSprite(c.widthPx, c.heightPx, c.pixelsPerUnit, c.pivot);
    GameObject* go = world.createObject("sprite");
    go->transform().setLocalPosition(c.position);
    go->transform().setLocalScale(c.scale);
    go->transform().setLocalEulerAngles({0, 0, c.angle});
    auto* sr = go->addComponent<SpriteRenderer>();
    sr->setSprite(sprite.get());
    sr->setFlipX(c.flipX);
    expectBoundsNear(c.expected, sr->bounds());
  }
}

// The same sprite and transform as row A above, read as corners: 2.5 - 0.5 = 2 and 4 - 2 = 2 for
// the minimum, 2.5 + 0.5 = 3 and 4 + 2 = 6 for the maximum.
TEST(SpriteRendererBounds, CheckAMinAndMax) {
  World world;
  auto sprite = makeSprite(200, 100, 100, {0.5f, 0});
  GameObject* go = world.createObject("sofa");
  go->transform().setLocalPosition({3, 4, 0});
  go->transform().setLocalScale({2, 1, 1});
  go->transform().setLocalEulerAngles({0, 0, 90});
  auto* sr = go->addComponent<SpriteRenderer>();
  sr->setSprite(sprite.get());
  render_test::expectVecNear({2, 2, -0.1f}, sr->bounds().min(), 1e-4f, "min");
  render_test::expectVecNear({3, 6, 0.1f}, sr->bounds().max(), 1e-4f, "max");
}

// Points exactly on a face count as inside, and there is no tolerance: 1.0001 is already outside
// an extent of 1. Depth is tested like the other axes, so z = 0.2 falls outside the extent of 0.1.
TEST(SpriteRendererBounds, ContainmentIsInclusiveOnEveryFaceAndZCounts) {
  World world;
  auto sprite = makeSprite(16, 16, 8);  // 2 x 2 units: extents (1, 1, 0.1)
  GameObject* go = world.createObject("box");
  auto* sr = go->addComponent<SpriteRenderer>();
  sr->setSprite(sprite.get());
  const Bounds b = sr->bounds();
  struct {
    Vec3 point;
    bool inside;
  } points[] = {{{1, 1, 0}, true},
                {{-1, -1, 0.1f}, true},
                {{1, 1, 0.2f}, false},
                {{1.0001f, 0, 0}, false},
                {{0, 0, -10}, false}};
  for (const auto& p : points) {
    EXPECT_EQ(b.contains(p.point), p.inside) << "point " << p.point << " in " << b;
  }
  // A pointer converted to world space carries the camera's z; at the sprite's z it is inside.
  Vec3 pointer{0.5f, 0.5f, -10};
  EXPECT_FALSE(b.contains(pointer));
  pointer.z = b.center.z;
  EXPECT_TRUE(b.contains(pointer));

  GameObject* other = world.createObject("touching");
  // This box runs from 1 to 3 on x and y, so it meets the first one, which ends at 1, in the
  // corner (1, 1).
  other->transform().setLocalPosition({2, 2, 0});
  auto* sr2 = other->addComponent<SpriteRenderer>();
  sr2->setSprite(sprite.get());
  EXPECT_TRUE(b.intersects(sr2->bounds())) << "boxes sharing only a corner intersect";
}

TEST(SpriteRendererSliced, CornersKeepTheirSizeAndTheBoxFollowsTheDrawnSize) {
  World world;
  auto sprite = makeSprite(64, 64, 64, {0.5f, 0.5f}, {16, 16, 16, 16});
  auto* sr = world.createObject("panel")->addComponent<SpriteRenderer>();
  sr->setSprite(sprite.get());
  sr->setDrawMode(SpriteDrawMode::Sliced);
  sr->setSize({3, 2});

  // The patches are numbered row by row from the bottom left: 0 to 2 at the bottom, 3 to 5 in the
  // middle, 6 to 8 at the top. A 16 px border at 64 px per unit is 0.25 units, which leaves 3 -
  // 0.5 = 2.5 by 2 - 0.5 = 1.5 for the centre.
  auto patches = slicedPatches(*sprite, sr->size());
  struct {
    const char* piece;
    int index;
    float w, h;
  } expected[] = {{"bottom-left corner", 0, 0.25f, 0.25f},
                  {"top-right corner", 8, 0.25f, 0.25f},
                  {"bottom strip", 1, 2.5f, 0.25f},
                  {"top strip", 7, 2.5f, 0.25f},
                  {"left strip", 3, 0.25f, 1.5f},
                  {"right strip", 5, 0.25f, 1.5f},
                  {"centre", 4, 2.5f, 1.5f}};
  for (const auto& e : expected) {
    const Rect r = patches[size_t(e.index)].local;
    EXPECT_NEAR(r.width, e.w, 1e-5f) << e.piece;
    EXPECT_NEAR(r.height, e.h, 1e-5f) << e.piece;
  }
  EXPECT_NEAR(patches[0].local.xMin(), -1.5f, 1e-5f);
  EXPECT_NEAR(patches[8].local.yMax(), 1, 1e-5f);
  // The corners show the picture's 16 px corners: a quarter of the picture on each axis.
  EXPECT_NEAR(patches[0].uv.width, 0.25f, 1e-6f);
  EXPECT_NEAR(patches[4].uv.xMin(), 0.25f, 1e-6f);

  // The picture alone would be 1 x 1 units; in sliced mode the box takes the 3 x 2 size instead,
  // spread evenly about the centred pivot.
  Bounds local = sr->localBounds();
  EXPECT_NEAR(local.min().x, -1.5f, 1e-5f);
  EXPECT_NEAR(local.max().x, 1.5f, 1e-5f);
  EXPECT_NEAR(local.min().y, -1, 1e-5f);
  EXPECT_NEAR(local.max().y, 1, 1e-5f);
}

TEST(SpriteRendererSliced, BordersShrinkWhenTheDrawnSizeIsTooSmall) {
  auto sprite = makeSprite(64, 64, 64, {0.5f, 0.5f}, {16, 16, 48, 16});  // 0.25 + 0.75 wide
  // The side borders need 0.25 + 0.75 = 1 unit but have 0.5, so both are halved, to 0.125 and
  // 0.375. They keep their proportion, and nothing is left for the middle column.
  auto patches = slicedPatches(*sprite, {0.5f, 1});
  EXPECT_NEAR(patches[0].local.width, 0.125f, 1e-5f);
  EXPECT_NEAR(patches[1].local.width, 0, 1e-5f);
  EXPECT_NEAR(patches[2].local.width, 0.375f, 1e-5f);
}

TEST(SpriteRendererSize, FirstSpriteSetsTheDrawnSizeAndLaterOnesKeepIt) {
  World world;
  auto big = makeSprite(200, 100);
  auto small = makeSprite(50, 50);
  auto* sr = world.createObject("bar")->addComponent<SpriteRenderer>();
  EXPECT_EQ(sr->size(), (Vec2{0, 0}));
  // The size is still zero, so the first sprite fills it in: 200 x 100 px at the default 100 per
  // unit is 2 x 1.
  sr->setSprite(big.get());
  EXPECT_EQ(sr->size(), (Vec2{2, 1}));
  sr->setSize({3.5f, 1});
  sr->setSprite(small.get());
  EXPECT_EQ(sr->size(), (Vec2{3.5f, 1}));
  // Simple mode draws the sprite's own size whatever the drawn size says.
  EXPECT_EQ(sr->drawnSize(), (Vec2{0.5f, 0.5f}));
  // Switching the mode changes which size is drawn; the 3.5 x 1 set earlier was kept all through
  // simple mode.
  sr->setDrawMode(SpriteDrawMode::Sliced);
  EXPECT_EQ(sr->drawnSize(), (Vec2{3.5f, 1}));
}

}  // namespace
}  // namespace engine
