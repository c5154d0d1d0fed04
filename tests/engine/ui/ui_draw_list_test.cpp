/*
 * Builds small UI scenes and checks the flat list of draw items made from them: which objects get
 * an item, in what order, and with what rectangle, colour, font size, UVs and clip. A test places
 * objects in a UiScene, changes their components, calls buildUiDrawList and then reads the result,
 * either whole through names() or one item at a time through itemNamed(). The order of root
 * canvases is tested on its own through rootCanvasesInDrawOrder, asked again as the canvases
 * change.
 */
#include "engine/ui/ui_draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using ui_test::describeRect;
using ui_test::nearlySame;
using ui_test::UiScene;

// Keeps the list's order, so comparing the result checks draw order and left-out objects at once.
// The names are copied, so a temporary list may be passed.
std::vector<std::string> names(const UiDrawList& list) {
  std::vector<std::string> out;
  for (const UiDrawItem& item : list.items) out.push_back(item.objectName);
  return out;
}

// Returns the first match, or null if there is none, so callers assert before reading it. The
// pointer points into `list`, which must outlive it; don't pass a temporary.
const UiDrawItem* itemNamed(const UiDrawList& list, const std::string& name) {
  for (const UiDrawItem& item : list.items) {
    if (item.objectName == name) return &item;
  }
  return nullptr;
}

TEST(UiDrawListTest, DrawsCanvasesBySortingOrderAndParentsBeforeChildren) {
  UiScene scene;
  scene.canvas->sortingOrder = 1;
  GameObject* panel = scene.place<Image>("panel", {640, 400}, {300, 300});
  scene.place<Image>("panel child", {640, 400}, {100, 100}, panel);
  scene.place<Image>("sibling", {100, 100}, {50, 50});

  GameObject* behind = scene.world.createObject("behind canvas");
  behind->addComponent<Canvas>();  // order 0: drawn first although made later
  scene.world.createObject("backdrop", &behind->transform())->addComponent<Image>();

  // Sorting order decides between canvases; within one the walk is depth-first, so "panel child"
  // comes before "sibling" although both have their own place under the canvas tree.
  EXPECT_EQ(names(buildUiDrawList(scene.world)),
            (std::vector<std::string>{"backdrop", "panel", "panel child", "sibling"}));
}

// Canvases are kept in a list as they are enabled and disabled rather than searched for;
// the roots drawn must still follow every change to them.
TEST(UiDrawListTest, RootCanvasesFollowTheirObjectsThroughEveryChange) {
  UiScene scene;
  // Each name is followed by a space, which is why the expected strings end in one.
  auto roots = [&] {
    std::string out;
    for (const Canvas* c : rootCanvasesInDrawOrder(scene.world))
      out += c->gameObject().name() + " ";
    return out;
  };
  auto canvasNamed = [&](const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = scene.world.createObject(name, parent ? &parent->transform() : nullptr);
    return go->addComponent<Canvas>();
  };
  Canvas* hud = canvasNamed("hud");
  Canvas* popup = canvasNamed("popup");
  EXPECT_EQ(roots(), "canvas hud popup ") << "equal orders in hierarchy order";
  // Moves popup ahead of the scene's own canvas among the world's root objects; with equal sorting
  // orders that alone changes the result.
  popup->gameObject().transform().setSiblingIndex(0);
  EXPECT_EQ(roots(), "popup canvas hud ");
  hud->sortingOrder = -1;
  EXPECT_EQ(roots(), "hud popup canvas ");

  hud->setEnabled(false);
  EXPECT_EQ(roots(), "popup canvas ");
  hud->setEnabled(true);
  // hud is enabled again and still leads through its order of -1; popup now drops out because its
  // object is inactive, not its component.
  popup->gameObject().setActive(false);
  EXPECT_EQ(roots(), "hud canvas ");
  popup->gameObject().setActive(true);
  popup->gameObject().transform().setParent(&hud->gameObject().transform());
  EXPECT_EQ(roots(), "hud canvas ") << "a canvas inside another one is part of its tree";
  // Back at the top level popup comes after "canvas", no longer at the index 0 it was given
  // earlier.
  popup->gameObject().transform().setParent(nullptr);
  Canvas* late = canvasNamed("late");
  EXPECT_EQ(roots(), "hud canvas popup late ");
  // Destroys the whole object; the canvas must be gone from the roots before the next step runs.
  scene.world.destroy(&popup->gameObject());
  EXPECT_EQ(roots(), "hud canvas late ");
  scene.world.step(ui_test::kFrame);
  // Destroys just the component this time, and the result is checked both before and after a step.
  scene.world.destroy(late);
  EXPECT_EQ(roots(), "hud canvas ");
  scene.world.step(ui_test::kFrame);
  EXPECT_EQ(roots(), "hud canvas ");
}

TEST(UiDrawListTest, LeavesOutWhatCannotBeSeen) {
  UiScene scene;
  scene.place<Image>("clear", {100, 100}, {50, 50})->getComponent<Image>()->color = Color::clear();
  scene.place<Text>("empty label", {200, 100}, {50, 50});
  GameObject* off = scene.place<Image>("disabled image", {300, 100}, {50, 50});
  off->getComponent<Image>()->setEnabled(false);
  // A disabled image hides itself but not its children, unlike an inactive object, so this is the
  // one name expected.
  scene.place<Image>("child of disabled image", {300, 100}, {20, 20}, off);
  scene.place<Image>("inactive", {400, 100}, {50, 50})->setActive(false);
  auto* bar = scene.place<Image>("empty bar", {500, 100}, {50, 50})->getComponent<Image>();
  bar->type = ImageType::Filled;
  // The rectangle is still 50 x 50, but a fill of 0 leaves no part of it to draw.
  bar->setFillAmount(0);
  scene.place<Image>("flat", {600, 100}, {50, 0});

  EXPECT_EQ(names(buildUiDrawList(scene.world)),
            (std::vector<std::string>{"child of disabled image"}));
}

TEST(UiDrawListTest, TextScalesWithTheCanvas) {
  UiScene scene;
  scene.screen = {2560, 1600};
  auto* label =
      scene.world.createObject("label", &scene.canvasObject->transform())->addComponent<Text>();
  label->text = "Loading: 40%";
  label->alignment = TextAnchor::MiddleCenter;
  label->uiRect()->sizeDelta = {200, 40};
  const UiDrawList list = buildUiDrawList(scene.world);
  ASSERT_EQ(list.items.size(), 1u);
  const UiDrawItem& item = list.items[0];
  EXPECT_EQ(item.kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(item.text, "Loading: 40%");
  // The screen is twice the reference size, so the canvas scale is 2: the label's unset font size
  // of 14 becomes 28, and its 200 x 40 units become 400 x 80 pixels around the centre (1280, 800).
  EXPECT_FLOAT_EQ(item.fontSize, 28);
  EXPECT_EQ(item.alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(nearlySame(item.rect, {1080, 760, 400, 80})) << describeRect(item.rect);
  EXPECT_EQ(item.color, Text::kDefaultColor);
}

TEST(UiDrawListTest, ButtonTintsItsGraphicAndFilledImagesShowTheirPart) {
  UiScene scene;
  GameObject* b = scene.place<Image, Button>("button", {640, 400}, {200, 80});
  b->getComponent<Image>()->color = {1, 0.5f, 1, 1};
  b->getComponent<Button>()->interactable = false;
  auto* bar = scene.place<Image>("bar", {640, 100}, {400, 20})->getComponent<Image>();
  bar->type = ImageType::Filled;
  bar->setFillAmount(0.5f);

  const UiDrawList list = buildUiDrawList(scene.world);
  const UiDrawItem* button = itemNamed(list, "button");
  ASSERT_TRUE(button);
  const Color d = b->getComponent<Button>()->disabledColor;
  // The tint multiplies channel by channel; the image's green of 0.5 is the one channel that
  // differs from the plain disabled colour.
  EXPECT_EQ(button->color, (Color{d.r, 0.5f * d.g, d.b, d.a}));
  const UiDrawItem* fill = itemNamed(list, "bar");
  ASSERT_TRUE(fill);
  // The full bar spans x 440 to 840; half of it keeps the left edge and a width of 200, and the
  // UVs shrink alike so the picture is cut, not squeezed.
  EXPECT_TRUE(nearlySame(fill->rect, {440, 90, 200, 20})) << describeRect(fill->rect);
  EXPECT_TRUE(nearlySame(fill->uv, {0, 0, 0.5f, 1})) << describeRect(fill->uv);
  EXPECT_EQ(fill->imageType, ImageType::Filled);
}

TEST(UiDrawListTest, MaskClipsWhatLiesBelowIt) {
  UiScene scene;
  GameObject* window = scene.place<Image, UiMask>("window", {640, 400}, {200, 200});
  scene.place<Image>("half in", {740, 400}, {100, 100}, window);
  scene.place<Image>("outside", {1000, 400}, {100, 100}, window);

  const UiDrawList list = buildUiDrawList(scene.world);
  // The window covers x 540 to 740. "half in" spans 690 to 790 and overlaps it; "outside" starts
  // at 950 and gets no item.
  EXPECT_EQ(names(list), (std::vector<std::string>{"window", "half in"}));
  const UiDrawItem* windowItem = itemNamed(list, "window");
  const UiDrawItem* half = itemNamed(list, "half in");
  ASSERT_TRUE(windowItem && half);
  // The mask's own graphic is not clipped by it; the clip applies from its children down.
  EXPECT_FALSE(windowItem->clip);
  ASSERT_TRUE(half->clip);
  EXPECT_TRUE(nearlySame(*half->clip, {540, 300, 200, 200})) << describeRect(*half->clip);
}

}  // namespace
}  // namespace engine
