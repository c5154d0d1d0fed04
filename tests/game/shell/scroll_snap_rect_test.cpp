// The paged chooser: a scroll view of five 400-pixel pages built in code, dragged by a finger
// through the event system, turned by its buttons, with its indicators and two dummies a page.
#include "game/shell/scroll_snap_rect.h"

#include <gtest/gtest.h>

#include "engine/core/asset_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "tests/game/shell/title_fixture.h"

namespace game::shell_test {
namespace {

constexpr float kPage = 400;
constexpr int kPages = 5;
// The view's centre on the 1280 x 800 screen.
constexpr Vec2 kCentre{640, 400};

// Builds a canvas with the view, five pages, five indicators, two buttons and six dummies.
// ScrollSnapRect sets itself up in the first frame, so a test changes startingPage, the scroll
// directions or the indicators before it calls start(), and reads positions after it.
class ScrollSnapRectTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    engine::World::BuildScope build(world);
    canvas = world.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::UiRect>();
    view = child(canvas, "View", {kPage, 300});
    view->addComponent<engine::Image>()->color = {1, 1, 1, 0};
    scroll = view->addComponent<engine::ScrollRect>();
    // The content has no width yet and the pages below all start at the same spot. Spreading them
    // out and widening the content is the component's work, which the first test checks.
    content = child(view, "Content", {0, 300});
    scroll->content = content->getComponent<engine::UiRect>();
    scroll->vertical = false;
    scroll->inertia = false;
    for (int i = 0; i < kPages; ++i) child(content, "Page" + std::to_string(i), {kPage, 300});
    icons = child(canvas, "Icons", {200, 40}, {0, -250});
    for (int i = 0; i < kPages; ++i) {
      child(icons, "Icon" + std::to_string(i), {10, 10})->addComponent<engine::Image>();
    }
    prev = child(canvas, "Prev", {100, 100}, {-400, -300});
    prev->addComponent<engine::Image>();
    prev->addComponent<engine::Button>();
    next = child(canvas, "Next", {100, 100}, {400, -300});
    next->addComponent<engine::Image>();
    next->addComponent<engine::Button>();
    snap = view->addComponent<ScrollSnapRect>();
    snap->prevButton = prev;
    snap->nextButton = next;
    snap->unselectedPage = sprite("art/dot.svg");
    snap->selectedPage = sprite("art/dot_selected.svg");
    snap->pageSelectionIcons = &icons->transform();
    for (int i = 0; i < 6; ++i)
      snap->dummies.push_back(child(canvas, "Dummy" + std::to_string(i), {10, 10}));
  }

  engine::GameObject* child(engine::GameObject* parent, const std::string& name, Vec2 size,
                            Vec2 at = {}) {
    engine::GameObject* o = world.createObject(name);
    o->transform().setParent(&parent->transform(), false);
    auto* r = o->addComponent<engine::UiRect>();
    r->sizeDelta = size;
    r->anchoredPosition = at;
    return o;
  }
  static engine::Ref<engine::Sprite> sprite(const char* path) {
    std::string error;
    return engine::AssetStore::instance().load<engine::Sprite>(nlohmann::json(path), error);
  }
  void start() { frame(); }
  float contentX() { return content->getComponent<engine::UiRect>()->anchoredPosition.x; }
  // The content offset that brings page i into view, not the page's own place. The two have
  // opposite signs, since the content moves left to show a page further right.
  float pageX(int i) { return snap->pagePositions()[size_t(i)].x; }
  // Long enough for a snap to finish; tests compare exact positions afterwards, which would fail
  // halfway through a move.
  void settle() { runFor(1.5f); }
  // One digit per dummy in list order, 1 for switched on. For example, 001100 means the third and
  // fourth are showing.
  std::string shownDummies() {
    std::string out;
    for (auto& d : snap->dummies) out += d->activeSelf() ? '1' : '0';
    return out;
  }
  // One letter per indicator: S has the selected sprite, u the unselected one, a dash any other
  // sprite or none, and x has no Image component.
  std::string iconSprites() {
    std::string out;
    for (size_t i = 0; i < icons->transform().childCount(); ++i) {
      const auto* image = icons->transform().child(i)->gameObject().getComponent<engine::Image>();
      out += !image                                              ? 'x'
             : image->sprite.get() == snap->selectedPage.get()   ? 'S'
             : image->sprite.get() == snap->unselectedPage.get() ? 'u'
                                                                 : '-';
    }
    return out;
  }
  // A finger swipe across the view: `dx` pixels in `frames` frames. The content follows from
  // where the finger had moved far enough to make it a drag.
  void swipe(float dx, int frames) { finger.drag(kCentre, kCentre + Vec2{dx, 0}, frames); }
  std::vector<std::string> loggedNumbers() {
    std::vector<std::string> out;
    for (const auto& r : engine::Log::instance().records()) {
      // Picks out the page numbers logged by the buttons, minus sign included, and drops the other
      // log lines. The cast matters because isdigit is undefined for a negative char.
      if (!r.text.empty() && (std::isdigit((unsigned char)r.text[0]) || r.text[0] == '-'))
        out.push_back(r.text);
    }
    return out;
  }

  engine::GameObject* canvas = nullptr;
  engine::GameObject* view = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* icons = nullptr;
  engine::GameObject* prev = nullptr;
  engine::GameObject* next = nullptr;
  engine::ScrollRect* scroll = nullptr;
  ScrollSnapRect* snap = nullptr;
};

TEST_F(ScrollSnapRectTest, PagesAreLaidOutSideBySideAndTheStartingPageShows) {
  snap->startingPage = 2;
  start();
  ASSERT_EQ(snap->pageCount(), kPages);
  EXPECT_TRUE(snap->isHorizontal());
  // Five pages of 400 make 2000 across. The height of 300 given in SetUp is replaced by 0.
  EXPECT_EQ(content->getComponent<engine::UiRect>()->sizeDelta, (Vec2{kPage * kPages, 0}));
  for (int i = 0; i < kPages; ++i) {
    // Pages are centred on the content: page 0 stands at 0 - 1000 + 200 = -800, page 2 at 0 and
    // page 4 at 800. The offsets that show them are the same numbers negated, so page 0 needs 800.
    const float x = i * kPage - kPage * kPages / 2 + kPage / 2;
    EXPECT_EQ(content->transform()
                  .child(size_t(i))
                  ->gameObject()
                  .getComponent<engine::UiRect>()
                  ->anchoredPosition,
              (Vec2{x, 0}))
        << "page " << i;
    EXPECT_EQ(pageX(i), -x);
  }
  EXPECT_EQ(contentX(), pageX(2));
  EXPECT_EQ(snap->currentPage(), 2);
  // An indicator gets the unselected sprite when the mark leaves it, not at the start, so those
  // not yet visited keep no sprite.
  EXPECT_EQ(iconSprites(), "--S--") << "only the marked one is set";
  EXPECT_EQ(snap->markedIndicator(), 2);
}

TEST_F(ScrollSnapRectTest, TheButtonsClampAtTheEndsAndLogTheUnclampedNumber) {
  start();
  engine::Log::instance().clear();
  // The clicks follow one another with no frame between them, so the current page must change at
  // once and not when the movement ends. Otherwise every click would log 1.
  for (int i = 0; i < 6; ++i) next->getComponent<engine::Button>()->click();
  EXPECT_EQ(snap->currentPage(), kPages - 1);
  settle();
  EXPECT_FALSE(snap->isSnapping());
  EXPECT_EQ(contentX(), pageX(kPages - 1));
  EXPECT_EQ(loggedNumbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "5"}))
      << "one past the last page, asked for again from the last page";
  engine::Log::instance().clear();
  // Seven steps back from page 4 ask for 3, 2, 1, 0 and then -1 three times, because the clamped
  // page stays at 0.
  for (int i = 0; i < 7; ++i) snap->PreviousScreen();
  settle();
  EXPECT_EQ(snap->currentPage(), 0);
  EXPECT_EQ(contentX(), pageX(0));
  EXPECT_EQ(loggedNumbers(), (std::vector<std::string>{"3", "2", "1", "0", "-1", "-1", "-1"}))
      << "the number asked for, before it is clamped";
  // By now the mark has passed over every indicator, so the ones it left show the unselected
  // sprite.
  EXPECT_EQ(iconSprites(), "Suuuu");
  EXPECT_EQ(scroll->velocity, (Vec2{0, 0}));
}

TEST_F(ScrollSnapRectTest, TheDummiesShowTwoAPageForTheFirstThreePages) {
  start();
  // The cases run in order on one component, and the order matters: page 3, and 7 which lies past
  // the end, come straight after page 2 and must still show its pair. Page -1 in turn shows the
  // pair of page 0.
  struct Case {
    int page;
    const char* shown;
  } cases[] = {{1, "001100"},  {2, "000011"}, {3, "000011"}, {0, "110000"},
               {-1, "110000"}, {2, "000011"}, {7, "000011"}};
  for (const Case& c : cases) {
    snap->LerpToPage(c.page);
    EXPECT_EQ(shownDummies(), c.shown) << "page " << c.page;
  }
}

TEST_F(ScrollSnapRectTest, ASlowDragSnapsToTheNearestPage) {
  start();
  // Each drag starts from the page where the one before it ended. From page 0, 150 of 400 pixels
  // is less than half a page and falls back, while 250 is more and goes on to page 1. From page 2,
  // 280 to the right leaves about 1.3 and so page 1; 1100 to the left then makes about 3.75 and so
  // page 4, where the last drag has nowhere further to go.
  struct Case {
    float dx;
    int page;
  } cases[] = {{-150, 0}, {-250, 1}, {-450, 2}, {280, 1}, {-1100, 4}, {-300, 4}};
  for (const Case& c : cases) {
    swipe(c.dx, 40);  // two thirds of a second: never fast
    settle();
    EXPECT_EQ(snap->currentPage(), c.page) << "drag of " << c.dx;
    EXPECT_EQ(contentX(), pageX(c.page)) << "drag of " << c.dx;
    EXPECT_FALSE(snap->isSnapping());
    EXPECT_EQ(snap->markedIndicator(), c.page);
  }
}

TEST_F(ScrollSnapRectTest, AQuickShortSwipeTurnsOnePageAndALongOneSnapsToTheNearest) {
  start();
  // Starts in the middle, so that there are pages to turn to on both sides.
  snap->LerpToPage(2);
  settle();
  // Speed is what sets these apart from the slow drags: 150 pixels fell back there and turns a
  // page here. The 900-pixel swipe from page 2 covers more than two pages and ends on 4, where
  // turning a single page would give 3. The 800 back again ends on 2, not 3.
  struct Case {
    float dx;
    int page;
    const char* why;
  } cases[] = {
      {-150, 3, "short and quick: the next page"},
      {150, 2, "back again"},
      {60, 2, "too short to count as a swipe, and nearest is where it was"},
      {-900, 4, "longer than a page: the nearest page, not just the next"},
      {800, 2, "longer than a page the other way"},
  };
  for (const Case& c : cases) {
    swipe(c.dx, 6);  // a tenth of a second
    settle();
    EXPECT_EQ(snap->currentPage(), c.page) << c.why;
    EXPECT_EQ(contentX(), pageX(c.page)) << c.why;
  }
}

TEST_F(ScrollSnapRectTest, IndicatorsThatDoNotMatchThePagesAreLeftAlone) {
  engine::GameObject* extra = nullptr;
  {
    engine::World::BuildScope build(world);
    // A sixth indicator for five pages, and without an Image. The mismatch turns the marking off
    // altogether, so the five good indicators are not given a sprite either.
    extra = child(icons, "Icon5", {10, 10});
  }
  start();
  EXPECT_TRUE(
      logged("Different count of pages and selection icons - will not show page selection"));
  // Turning pages must go on working although nothing is marked.
  snap->NextScreen();
  settle();
  EXPECT_EQ(iconSprites(), "-----x");
  EXPECT_EQ(snap->currentPage(), 1);
  (void)extra;
}

TEST_F(ScrollSnapRectTest, AnIndicatorWithoutAnImageIsNamedAndSkipped) {
  {
    engine::World::BuildScope build(world);
    // Replaces the fixture's pointer as well, so that the lookups below read this new set and not
    // the one from SetUp.
    icons = child(canvas, "OtherIcons", {200, 40}, {0, -250});
    for (int i = 0; i < kPages; ++i) {
      engine::GameObject* icon = child(icons, "Icon" + std::to_string(i), {10, 10});
      if (i != 3) icon->addComponent<engine::Image>();
    }
    snap->pageSelectionIcons = &icons->transform();
  }
  start();
  EXPECT_TRUE(logged("Page selection icon at position 3 is missing Image component"));
  // Five steps for four turns, so the last one is clamped. Settling after each lets the mark visit
  // every position, including 3, which has no image to change.
  for (int i = 0; i < kPages; ++i) {
    snap->NextScreen();
    settle();
  }
  EXPECT_EQ(snap->currentPage(), kPages - 1);
  EXPECT_EQ(snap->markedIndicator(), kPages - 1);
  auto image = [&](int i) {
    return icons->transform().child(size_t(i))->gameObject().getComponent<engine::Image>();
  };
  // Indicator 2 is cleared on the way to 3 even though 3 cannot be marked, so the skipped one does
  // not leave an old mark behind.
  EXPECT_EQ(image(2)->sprite.get(), snap->unselectedPage.get()) << "passed over, then left";
  EXPECT_EQ(image(4)->sprite.get(), snap->selectedPage.get());
}

TEST_F(ScrollSnapRectTest, ABothWaysViewIsTakenAsHorizontalWithAWarning) {
  // Horizontal scrolling is left on, so both directions are now enabled when the component sets
  // itself up.
  scroll->vertical = true;
  start();
  EXPECT_TRUE(
      logged("Confusing setting of horizontal/vertical direction. Default set to horizontal."));
  EXPECT_TRUE(snap->isHorizontal());
}

}  // namespace
}  // namespace game::shell_test
