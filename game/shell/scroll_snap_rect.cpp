/*
 * Turns a scroll rect into a chooser that rests on whole pages. At the start it lays the pages out
 * side by side, notes for each the container position that brings it into view, and hooks itself
 * to the drag events and the two buttons. Buttons and finished drags both end in LerpToPage, which
 * sets a target that update eases towards. The selection icons follow the page nearest to the
 * container's current position.
 */
#include "game/shell/scroll_snap_rect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace game {

void ScrollSnapRect::describe(engine::TypeBuilder<ScrollSnapRect>& t) {
  t.method("NextScreen", &ScrollSnapRect::NextScreen);
  t.method("PreviousScreen", &ScrollSnapRect::PreviousScreen);
  engine::fields(t)
      .field("startingPage", &ScrollSnapRect::startingPage)
      .field("fastSwipeThresholdTime", &ScrollSnapRect::fastSwipeThresholdTime)
      .field("fastSwipeThresholdDistance", &ScrollSnapRect::fastSwipeThresholdDistance)
      .field("decelerationRate", &ScrollSnapRect::decelerationRate)
      .field("prevButton", &ScrollSnapRect::prevButton)
      .field("nextButton", &ScrollSnapRect::nextButton)
      .field("unselectedPage", &ScrollSnapRect::unselectedPage)
      .field("selectedPage", &ScrollSnapRect::selectedPage)
      .field("pageSelectionIcons", &ScrollSnapRect::pageSelectionIcons)
      .field("dummies", &ScrollSnapRect::dummies);
}

void ScrollSnapRect::start() {
  _scrollRectComponent = getComponent<engine::ScrollRect>();
  _scrollRectRect = getComponent<engine::UiRect>();
  engine::ScrollRect* scroll = _scrollRectComponent.get();
  // With no scroll rect or content the page count is 0, and the paging methods below then find no
  // positions and leave the container alone.
  _container = scroll ? scroll->content : engine::Ref<engine::UiRect>();
  _pageCount = _container ? int(_container->transform().childCount()) : 0;
  // Just one direction must be switched on; both or neither falls through to horizontal with a
  // warning.
  if (scroll && scroll->horizontal && !scroll->vertical) {
    _horizontal = true;
  } else if (scroll && !scroll->horizontal && scroll->vertical) {
    _horizontal = false;
  } else {
    engine::logWarning(
        "ui", "Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  }
  _lerp = false;
  // The order matters: SetPage reads the positions made here, and SetPageSelection needs the icon
  // list that InitPageSelection builds. The first page is placed directly, without easing.
  SetPagePositions();
  SetPage(startingPage);
  InitPageSelection();
  SetPageSelection(startingPage);
  if (scroll) {
    scroll->onBeginDrag.add(this, &ScrollSnapRect::OnBeginDrag);
    scroll->onDrag.add(this, &ScrollSnapRect::OnDrag);
    scroll->onEndDrag.add(this, &ScrollSnapRect::OnEndDrag);
  }
  if (auto* b = nextButton ? nextButton->getComponent<engine::Button>() : nullptr) {
    b->onClick.add(this, &ScrollSnapRect::NextScreen);
    // Remembers the very button that was hooked, so onDestroy unhooks that one even if nextButton
    // has been changed since.
    subscribedNext_ = b;
  }
  if (auto* b = prevButton ? prevButton->getComponent<engine::Button>() : nullptr) {
    b->onClick.add(this, &ScrollSnapRect::PreviousScreen);
    subscribedPrev_ = b;
  }
}

// Takes this component out of the events it joined in start, so they do not call it once it is
// gone. Each source is checked first, since it may have been destroyed earlier.
void ScrollSnapRect::onDestroy() {
  if (engine::ScrollRect* scroll = _scrollRectComponent.get()) {
    scroll->onBeginDrag.remove(this, &ScrollSnapRect::OnBeginDrag);
    scroll->onDrag.remove(this, &ScrollSnapRect::OnDrag);
    scroll->onEndDrag.remove(this, &ScrollSnapRect::OnEndDrag);
  }
  if (engine::Button* b = subscribedNext_.get())
    b->onClick.remove(this, &ScrollSnapRect::NextScreen);
  if (engine::Button* b = subscribedPrev_.get()) {
    b->onClick.remove(this, &ScrollSnapRect::PreviousScreen);
  }
}

void ScrollSnapRect::SetPagePositions() {
  _pagePositions.clear();
  engine::UiRect* view = _scrollRectRect.get();
  engine::UiRect* container = _container.get();
  if (!view || !container) return;
  // Whole canvas units, halves in integer division, so pages sit on whole units.
  const engine::Rect r = view->rect();
  const int width = int(r.width);
  const int height = int(r.height);
  int containerWidth = 0;
  int containerHeight = 0;
  if (_horizontal) {
    // A fast swipe has to stay shorter than one page, here its width and below its height.
    _fastSwipeThresholdMaxLimit = width;
    containerWidth = width * _pageCount;
    container->sizeDelta = {float(containerWidth), 0};
    container->anchoredPosition = {float(containerWidth / 2), 0};
  } else {
    _fastSwipeThresholdMaxLimit = height;
    containerHeight = height * _pageCount;
    container->sizeDelta = {0, float(containerHeight)};
    container->anchoredPosition = {0, float(containerHeight / 2)};
  }
  engine::Transform& content = container->transform();
  for (int i = 0; i < _pageCount; ++i) {
    engine::Vec2 place;
    if (_horizontal) {
      // Places are measured from the container's middle. Three pages 800 wide make a container of
      // 2400, and the pages sit at -800, 0 and 800.
      place = {float(i * width - containerWidth / 2 + width / 2), 0};
    } else {
      // Vertical pages run downwards, hence the minus: three pages 600 high sit at 600, 0 and
      // -600.
      place = {0, -float(i * height - containerHeight / 2 + height / 2)};
    }
    if (auto* page = content.child(size_t(i))->gameObject().getComponent<engine::UiRect>()) {
      page->anchoredPosition = place;
    }
    // The container moves against the page to bring it into view: a page at -800 is shown with the
    // container at 800. A child without a UiRect still gets an entry, so indexes keep matching the
    // pages.
    _pagePositions.push_back(-place);
  }
}

void ScrollSnapRect::SetPage(int aPageIndex) {
  if (_pagePositions.empty()) return;
  // A page outside the range is pulled to the nearest end: with three pages, 9 becomes 2.
  aPageIndex = std::clamp(aPageIndex, 0, _pageCount - 1);
  if (engine::UiRect* container = _container.get()) {
    container->anchoredPosition = _pagePositions[size_t(aPageIndex)];
  }
  _currentPage = aPageIndex;
}

void ScrollSnapRect::showDummiesOf(int page) {
  // A page outside this range, such as -1 from PreviousScreen on the first page, leaves the
  // dummies as they are.
  if (page < 0 || page >= kPagesWithDummies) return;
  // The list holds runs of kDummiesPerPage entries, one run for each page, so integer division
  // turns an entry's index into its page. Entries beyond the last run are not touched.
  for (size_t i = 0; i < dummies.size() && i < size_t(kPagesWithDummies * kDummiesPerPage); ++i) {
    if (engine::GameObject* d = dummies[i].get()) d->setActive(int(i) / kDummiesPerPage == page);
  }
}

void ScrollSnapRect::LerpToPage(int aPageIndex) {
  engine::logInfo("ui", std::to_string(aPageIndex));
  showDummiesOf(aPageIndex);
  if (_pagePositions.empty()) return;
  // NextScreen and PreviousScreen add or subtract one without a check and rely on this: past
  // either end, the target is the end page itself.
  aPageIndex = std::clamp(aPageIndex, 0, _pageCount - 1);
  _lerpTo = _pagePositions[size_t(aPageIndex)];
  _lerp = true;
  _currentPage = aPageIndex;
}

void ScrollSnapRect::NextScreen() {
  LerpToPage(_currentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
  LerpToPage(_currentPage - 1);
}

void ScrollSnapRect::InitPageSelection() {
  _pageSelectionImages.clear();
  _previousPageSelectionIndex = -1;
  engine::Transform* icons = pageSelectionIcons.get();
  // Icons are used only when both sprites are set and there is one icon for each page, so a page
  // index is also an icon index.
  _showPageSelection =
      unselectedPage && selectedPage && icons && int(icons->childCount()) == _pageCount;
  if (!_showPageSelection) {
    engine::logWarning(
        "ui", "Different count of pages and selection icons - will not show page selection");
    return;
  }
  for (int i = 0; i < _pageCount; ++i) {
    engine::Image* image = icons->child(size_t(i))->gameObject().getComponent<engine::Image>();
    if (!image) {
      engine::logWarning("ui", "Page selection icon at position " + std::to_string(i) +
                                   " is missing Image component");
    }
    // A missing image is stored as null rather than left out, so the later icons keep their page's
    // index; SetPageSelection passes over the nulls.
    _pageSelectionImages.push_back(image);
  }
}

void ScrollSnapRect::SetPageSelection(int aPageIndex) {
  // Drags and easing call this again and again, so an unchanged page returns before touching the
  // images.
  if (!_showPageSelection || _previousPageSelectionIndex == aPageIndex) return;
  if (aPageIndex < 0 || aPageIndex >= int(_pageSelectionImages.size())) return;
  // The index is -1 until a first icon has been marked, and then there is none to turn back.
  if (_previousPageSelectionIndex >= 0) {
    if (engine::Image* before = _pageSelectionImages[size_t(_previousPageSelectionIndex)].get()) {
      before->sprite = unselectedPage;
      // The two sprites may differ in size, so the image is fitted to its new one after each swap.
      before->setNativeSize();
    }
  }
  if (engine::Image* now = _pageSelectionImages[size_t(aPageIndex)].get()) {
    now->sprite = selectedPage;
    now->setNativeSize();
  }
  _previousPageSelectionIndex = aPageIndex;
}

// Compares squared distances, which give the same order as real ones without a square root. With
// positions 800, 0 and -800 and the container at 300, the squares are 250000, 90000 and 1210000,
// so page 1 wins. On a tie the lower page stays, as only a smaller distance replaces it.
int ScrollSnapRect::GetNearestPage() const {
  const engine::UiRect* container = _container.get();
  if (!container || _pagePositions.empty()) return 0;
  const engine::Vec2 at = container->anchoredPosition;
  int nearest = 0;
  float best = INFINITY;
  for (size_t i = 0; i < _pagePositions.size(); ++i) {
    const engine::Vec2 d = _pagePositions[i] - at;
    const float squared = d.x * d.x + d.y * d.y;
    if (squared < best) {
      best = squared;
      nearest = int(i);
    }
  }
  return nearest;
}

void ScrollSnapRect::update() {
  if (!_lerp) return;
  engine::UiRect* container = _container.get();
  if (!container) {
    _lerp = false;
    return;
  }
  // The share of the remaining way covered in this frame: a rate of 10 and a frame of 0.02 s give
  // 0.2, a fifth. The cap at 1 keeps a long frame from overshooting the page.
  const float t = std::min(decelerationRate * world().time().deltaTime, 1.0f);
  const engine::Vec2 from = container->anchoredPosition;
  container->anchoredPosition = from + (_lerpTo - from) * t;
  const engine::Vec2 d = container->anchoredPosition - _lerpTo;
  // Covering a share of the rest each frame gets ever closer without a clean arrival, so the last
  // bit is jumped. Clearing the velocity keeps leftover scroll speed from pushing the container
  // off the page.
  if (d.x * d.x + d.y * d.y < kSnapDistanceSquared) {
    container->anchoredPosition = _lerpTo;
    _lerp = false;
    if (engine::ScrollRect* scroll = _scrollRectComponent.get()) scroll->velocity = {};
  }
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::OnBeginDrag(engine::Vec2) {
  // Stops the easing so it does not pull against the finger. The swipe's start is taken at the
  // first OnDrag, which this flag marks as still to come.
  _lerp = false;
  _dragging = false;
}

void ScrollSnapRect::OnDrag(engine::Vec2) {
  if (!_dragging) {
    _dragging = true;
    // Unscaled time, so a swipe is timed the same when the game's clock is slowed or stopped.
    _timeStamp = world().time().unscaledTime;
    if (engine::UiRect* container = _container.get()) _startPosition = container->anchoredPosition;
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void ScrollSnapRect::OnEndDrag(engine::Vec2) {
  engine::UiRect* container = _container.get();
  if (!container) return;
  float difference = 0;
  if (_horizontal) {
    // Positive means towards the next page: content dragged left from 0 to -150 gives 150. The
    // vertical case has the opposite sign because its next page lies below and is reached by
    // moving the content up.
    difference = _startPosition.x - container->anchoredPosition.x;
  } else {
    difference = -(_startPosition.y - container->anchoredPosition.y);
  }
  const float held = world().time().unscaledTime - _timeStamp;
  const float size = std::fabs(difference);
  // A quick drag of middling length turns one page from _currentPage, even if that page is still
  // the nearest. A slow, very short or page-long drag settles on whichever page is nearest.
  if (held < fastSwipeThresholdTime && size > float(fastSwipeThresholdDistance) &&
      size < float(_fastSwipeThresholdMaxLimit)) {
    LerpToPage(difference > 0 ? _currentPage + 1 : _currentPage - 1);
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

}  // namespace game
