/*
 * Checks the flat, back-to-front list of items and quads built from the renderers of a world.
 * Tests add objects, call buildDrawList or step a world that has a RenderSystem, and look at the
 * order, corners and texture coordinates. Items sort by layer, then order in layer, then depth
 * with the farther first, then place in the hierarchy. An item finds its quads in the shared array
 * through firstQuad and quadCount. The search for the frontmost object has to agree with this
 * order, and regrouping parts has to keep it.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/block_sorting.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

using render_test::addSpriteObject;
using render_test::makeSprite;

class DrawListTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so lines left by earlier tests would break the exact
  // comparison in the unknown layer test.
  void SetUp() override { Log::instance().clear(); }

  // Names of the drawn objects, back to front.
  std::vector<std::string> drawnNames() {
    std::vector<std::string> names;
    // Builds a new list on each call, so the names show the state at that moment. The loop binds
    // to a member of the temporary list, which keeps the whole list alive until the loop ends.
    for (const DrawItem& item : buildDrawList(world).items) {
      names.push_back(item.renderer->gameObject().name());
    }
    return names;
  }
  SpriteRenderer* add(const std::string& name, std::string_view layer, int order,
                      Transform* parent = nullptr) {
    // Objects added here share the fixture's one sprite and differ only in name, layer, order and
    // place.
    return addSpriteObject(world, name, *sprite, layer, order, parent);
  }

  World world;
  std::unique_ptr<Sprite> sprite = makeSprite(100, 100);
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, LayersDrawInProjectOrderWhateverTheOrderInLayer) {
  add("carried", "Drag_Layer", -5);
  add("on bar", "Character_Layer", 0);
  add("room", "Default", 900);
  EXPECT_EQ(drawnNames(), (Names{"room", "on bar", "carried"}));
}

TEST_F(DrawListTest, WithinALayerOrderThenFartherFirstThenHierarchy) {
  add("front", "Default", 2);
  SpriteRenderer* far = add("far", "Default", 1);
  // z = 5 is farther away, so this one draws before the others of order 1. Those all sit at z = 0
  // and fall back to their order in the hierarchy.
  far->transform().setPosition({0, 0, 5});
  add("near", "Default", 1);
  GameObject* parent = world.createObject("parent");
  add("first child", "Default", 1, &parent->transform());
  add("second child", "Default", 1, &parent->transform());
  EXPECT_EQ(drawnNames(), (Names{"far", "near", "first child", "second child", "front"}));
}

TEST_F(DrawListTest, OnlyEnabledRenderersOnActiveObjectsWithSomethingToDrawAreListed) {
  add("shown", "Default", 0);
  add("disabled", "Default", 0)->setEnabled(false);
  add("inactive", "Default", 0)->gameObject().setActive(false);
  GameObject* hiddenParent = world.createObject("hidden parent");
  add("under hidden parent", "Default", 0, &hiddenParent->transform());
  // The child itself is not switched off, so it has to be left out because of its parent alone.
  hiddenParent->setActive(false);
  world.createObject("no sprite")->addComponent<SpriteRenderer>();
  // No step runs before the list is built, so a destroyed object has to be missing from it at
  // once.
  world.destroy(&add("destroyed", "Default", 0)->gameObject());
  EXPECT_EQ(drawnNames(), (Names{"shown"}));
}

TEST_F(DrawListTest, ABlockResortKeepsThePartsOffsetsAndTheirDrawOrder) {
  GameObject* chair = world.createObject("chair");
  add("seat", "Default", 5, &chair->transform());
  add("back", "Default", 3, &chair->transform());
  GameObject* leg = &add("leg", "Default", 9, &chair->transform())->gameObject();
  // A skeletal mesh part moves with the sprites.
  SkinnedSpriteMesh* cushion = leg->addComponent<SkinnedSpriteMesh>();
  cushion->setSprite(sprite.get());
  // The leg now has two renderers, its sprite at 9 and this mesh at 4, and so appears twice in the
  // drawn names.
  cushion->setSortingOrder(4);
  add("table", "Default", 21);

  std::vector<Renderer*> parts = chair->getComponentsInChildren<Renderer>();
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(lowestSortingOrder(parts), 3);
  EXPECT_EQ(highestSortingOrder(parts), 9);
  // The lowest order, 3, moves to 20 and the rest shift by the same 17: 5, 3, 9, 4 become 22, 20,
  // 26, 21. The table has 21 as well; on that tie the cushion draws first, because the chair comes
  // earlier in the hierarchy.
  resortAsBlock(parts, 20, "Default");
  std::vector<int> orders;
  for (const Renderer* r : parts) orders.push_back(r->sortingOrder());
  EXPECT_EQ(orders, (std::vector<int>{22, 20, 26, 21}));
  EXPECT_EQ(drawnNames(), (Names{"back", "leg", "table", "seat", "leg"}));

  // The orders become 2, 0, 6, 1, all below the table's 21, yet the chair draws over the table
  // because its layer comes later.
  resortAsBlock(parts, 0, "Drag_Layer");
  EXPECT_EQ(parts[0]->sortingLayerName(), "Drag_Layer");
  EXPECT_EQ(drawnNames(), (Names{"table", "back", "leg", "seat", "leg"}));
}

TEST_F(DrawListTest, AnUnknownLayerLogsOnceAndDrawsInDefault) {
  SpriteRenderer* sr = add("lamp", "Default", 0);
  sr->setSortingLayerName("Ceiling");
  // The fallback shows in the name read back, and this read must not add a second line to the log.
  EXPECT_EQ(sr->sortingLayerName(), "Default");
  EXPECT_EQ(Log::instance().lines(),
            (std::vector<std::string>{
                "render: unknown sorting layer \"Ceiling\" on lamp, drawing in Default"}));
}

TEST_F(DrawListTest, ASpriteBecomesOneQuadAtItsWorldCorners) {
  // 200 x 100 pixels at 100 per unit make 2 x 1 units, and the pivot {0, 0} puts the lower left
  // corner at the object's position. With the object at (1, 2), corner 0 is (1, 2) and the
  // opposite corner 2 is (3, 3).
  auto wide = makeSprite(200, 100, 100, {0, 0});
  SpriteRenderer* sr = addSpriteObject(world, "sofa", *wide);
  sr->transform().setPosition({1, 2, 0});
  sr->setColor({1, 0, 0, 0.5f});
  DrawList list = buildDrawList(world);
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_EQ(item.kind, DrawKind::Sprite);
  EXPECT_EQ(item.sprite, wide.get());
  EXPECT_EQ(item.size, (Vec2{2, 1}));
  ASSERT_EQ(item.quadCount, 1u);
  const Quad& q = list.quads[item.firstQuad];
  EXPECT_EQ(q.corners[0], (Vec3{1, 2, 0}));
  EXPECT_EQ(q.corners[2], (Vec3{3, 3, 0}));
  EXPECT_EQ(q.uv[0], (Vec2{0, 0}));
  EXPECT_EQ(q.uv[2], (Vec2{1, 1}));
  EXPECT_EQ(q.color, (Color{1, 0, 0, 0.5f}));

  // Flipped, the picture's left edge is drawn on the right.
  sr->setFlipX(true);
  list = buildDrawList(world);
  // The flip mirrors about the pivot, here the left edge at x = 1, so the quad now spans -1 to 1.
  // Corner 0 is still the lower left one but takes u = 1.
  const Quad& flipped = list.quads[0];
  EXPECT_EQ(flipped.corners[0], (Vec3{-1, 2, 0}));
  EXPECT_EQ(flipped.uv[0], (Vec2{1, 0}));
}

TEST_F(DrawListTest, ASlicedSpriteBecomesNinePieces) {
  // 64 pixels at 64 per unit make a 1 x 1 sprite, which setSize stretches to 3 x 2 in three rows
  // of three pieces. Around the centre pivot the outer corners are at 1.5 and 1 on either side,
  // found on the first and last quad.
  auto framed = makeSprite(64, 64, 64, {0.5f, 0.5f}, {16, 16, 16, 16});
  SpriteRenderer* sr = addSpriteObject(world, "bar", *framed);
  sr->setDrawMode(SpriteDrawMode::Sliced);
  sr->setSize({3, 2});
  DrawList list = buildDrawList(world);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].kind, DrawKind::SlicedSprite);
  EXPECT_EQ(list.items[0].quadCount, 9u);
  EXPECT_EQ(list.quads[0].corners[0], (Vec3{-1.5f, -1, 0}));
  EXPECT_EQ(list.quads[8].corners[2], (Vec3{1.5f, 1, 0}));
}

TEST_F(DrawListTest, ALineIsAStripOfItsWidthThroughItsPoints) {
  GameObject* cord = world.createObject("cord");
  auto* line = cord->addComponent<LineRenderer>();
  line->setPositions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  line->setStartWidth(0.2f);
  line->setEndWidth(0.2f);
  line->setColor({0, 0, 1, 1});
  DrawList list = buildDrawList(world);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].kind, DrawKind::Line);
  // Three points make two segments with a quad each. Half the width, 0.1, goes to either side: the
  // first segment runs along +x and has an edge at y = -0.1, the second runs up and has one at x =
  // 2.1.
  ASSERT_EQ(list.items[0].quadCount, 2u);
  render_test::expectVecNear({0, -0.1f, 0}, list.quads[0].corners[0], 1e-6f, "first corner");
  render_test::expectVecNear({2.1f, 2, 0}, list.quads[1].corners[1], 1e-6f, "last corner");
  EXPECT_EQ(list.quads[1].color, (Color{0, 0, 1, 1}));
  // The points span 0 to 2 and grow by 0.1 all round, which gives centre 1 and half size 1.1.
  render_test::expectBoundsNear({{1, 1, 0}, {1.1f, 1.1f, 0}}, line->bounds());

  // Points in the object's own space follow the object.
  line->setUseWorldSpace(false);
  cord->transform().setPosition({10, 0, 0});
  EXPECT_NEAR(line->bounds().center.x, 11, 1e-5f);
}

TEST_F(DrawListTest, ALineWithAPictureStretchesItAlongItsWholeLength) {
  GameObject* cord = world.createObject("cord");
  auto* line = cord->addComponent<LineRenderer>();
  line->setPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  SpriteDef def;
  def.texturePath = "test/coil.png";
  def.textureWidth = 200;
  def.textureHeight = 100;
  // In texture coordinates this is u from 0.5 to 1 and v from 0 to 0.5. The first segment is 1 of
  // 4 units long, so it ends at u = 0.5 + 0.25 * 0.5 = 0.625.
  def.rect = {100, 0, 100, 50};  // the right half of the picture's lower half
  Sprite coil(def);
  line->setSprite(&coil);
  DrawList list = buildDrawList(world);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].sprite, &coil);
  ASSERT_EQ(list.items[0].quadCount, 2u);
  // A quarter of the length is the first segment: a quarter of the sprite's width.
  EXPECT_EQ(list.quads[0].uv[0], (Vec2{0.5f, 0}));
  EXPECT_EQ(list.quads[0].uv[2], (Vec2{0.625f, 0.5f}));
  EXPECT_EQ(list.quads[1].uv[1], (Vec2{1, 0}));
}

TEST_F(DrawListTest, FrontmostObjectIsTheOneWhoseTopPartDrawsLast) {
  GameObject* bed = &add("bed", "Default", 10)->gameObject();
  GameObject* doll = world.createObject("doll");
  SpriteRenderer* body = add("doll body", "Default", 4, &doll->transform());
  SpriteRenderer* head = add("doll head", "Default", 12, &doll->transform());
  GameObject* ghost = world.createObject("empty");

  std::vector<GameObject*> candidates = {ghost, bed, doll};
  // The doll wins by its head at 12 against the bed at 10, although its body at 4 lies under the
  // bed. Once the head is inactive, 4 is the doll's best and the bed wins.
  EXPECT_EQ(frontmostObject(candidates), doll);
  head->gameObject().setActive(false);
  EXPECT_EQ(frontmostObject(candidates), bed);
  std::vector<GameObject*> none = {ghost};
  // An object with nothing to draw is still returned when there is no better candidate; null is
  // for an empty list.
  EXPECT_EQ(frontmostObject(none), ghost);
  EXPECT_EQ(frontmostObject({}), nullptr);

  // A parent and the child that carries the drawn part: the child is the one touched.
  std::vector<GameObject*> family = {doll, &body->gameObject()};
  head->gameObject().setActive(true);
  // The head is active again but disabled, so it still does not count, and the doll and its body
  // share the same topmost renderer.
  head->setEnabled(false);
  EXPECT_EQ(frontmostObject(family), &body->gameObject());
  EXPECT_EQ(frontmostRenderer(*doll), body);
}

TEST_F(DrawListTest, FrontmostFollowsTheDrawListOnEqualKeys) {
  add("first", "Default", 1);
  add("second", "Default", 1);
  // Listed against the draw order, so that taking the last candidate on a tie would give the wrong
  // object.
  std::vector<GameObject*> candidates = {world.find("second"), world.find("first")};
  EXPECT_EQ(frontmostObject(candidates), world.find("second"));
  EXPECT_EQ(drawnNames().back(), "second");
}

TEST_F(DrawListTest, TheRenderSystemBuildsEveryFrameWithScreenPassesAndTheCamera) {
  GameObject* camGo = world.createObject("Main Camera");
  camGo->setTag("MainCamera");
  camGo->transform().setPosition({0, 0, -10});
  camGo->addComponent<Camera>()->setAspect(1.5f);
  add("room", "Default", 0);

  RenderSystem& render = RenderSystem::of(world);
  int passes = 0;
  // The pass adds to a list that starts empty for each frame: two steps run it twice, yet one
  // label is left in list.ui.
  render.addScreenPass([&](World&, std::vector<ScreenItem>& ui) {
    ++passes;
    ScreenItem label;
    label.kind = ScreenItem::Kind::Text;
    label.text = "Play";
    ui.push_back(label);
  });
  world.step(1.0f / 60);
  world.step(1.0f / 60);
  const DrawList& list = render.drawList();
  EXPECT_EQ(passes, 2);
  ASSERT_EQ(list.items.size(), 1u);
  ASSERT_EQ(list.ui.size(), 1u);
  EXPECT_EQ(list.ui[0].text, "Play");
  // The camera's values are optional in the list; they are set here because an active tagged
  // camera exists.
  ASSERT_TRUE(list.camera.has_value());
  EXPECT_FLOAT_EQ(list.camera->aspect, 1.5f);
  EXPECT_EQ(list.camera->position, (Vec3{0, 0, -10}));
}

}  // namespace
}  // namespace engine
