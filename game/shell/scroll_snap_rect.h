#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"

namespace game {

// A paged scroll view: the children of the scroll view's content are its pages, each one view
// wide (or tall). A drag that lets go snaps to the nearest page; a short quick swipe turns one
// page. Optional buttons turn pages, optional indicator images show the page, and `dummies`
// shows two objects per page for the first three pages.
class ScrollSnapRect : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ScrollSnapRect";
  static void describe(engine::TypeBuilder<ScrollSnapRect>& t);

  // Closer than this (squared canvas units) the snap ends on its page.
  static constexpr float kSnapDistanceSquared = 0.25f;
  static constexpr int kDummiesPerPage = 2;
  static constexpr int kPagesWithDummies = 3;

  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;   // seconds, real time
  int fastSwipeThresholdDistance = 100;  // pixels
  float decelerationRate = 10;
  engine::Ref<engine::GameObject> prevButton;
  engine::Ref<engine::GameObject> nextButton;
  engine::Ref<engine::Sprite> unselectedPage;
  engine::Ref<engine::Sprite> selectedPage;
  engine::Ref<engine::Transform> pageSelectionIcons;
  std::vector<engine::Ref<engine::GameObject>> dummies;

  void NextScreen();
  void PreviousScreen();
  void LerpToPage(int aPageIndex);

  int currentPage() const { return _currentPage; }
  int pageCount() const { return _pageCount; }
  bool isSnapping() const { return _lerp; }
  bool isHorizontal() const { return _horizontal; }
  // The content position that shows each page.
  const std::vector<engine::Vec2>& pagePositions() const { return _pagePositions; }
  int markedIndicator() const { return _previousPageSelectionIndex; }

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void SetPagePositions();
  void SetPage(int aPageIndex);
  void InitPageSelection();
  void SetPageSelection(int aPageIndex);
  int GetNearestPage() const;
  void showDummiesOf(int page);
  void OnBeginDrag(engine::Vec2 pointer);
  void OnDrag(engine::Vec2 pointer);
  void OnEndDrag(engine::Vec2 pointer);

  int _fastSwipeThresholdMaxLimit = 0;
  engine::Ref<engine::ScrollRect> _scrollRectComponent;
  engine::Ref<engine::UiRect> _scrollRectRect;
  engine::Ref<engine::UiRect> _container;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  engine::Vec2 _lerpTo;
  std::vector<engine::Vec2> _pagePositions;
  bool _dragging = false;
  float _timeStamp = 0;
  engine::Vec2 _startPosition;
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = -1;
  std::vector<engine::Ref<engine::Image>> _pageSelectionImages;
  engine::Ref<engine::Button> subscribedNext_;
  engine::Ref<engine::Button> subscribedPrev_;
};

}  // namespace game
