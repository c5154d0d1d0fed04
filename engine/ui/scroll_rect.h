#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace engine {

class UiRect;

enum class ScrollMovement {
  Unrestricted,  // the content goes wherever it is dragged or flung
  Elastic,       // it may be pulled past its edges, with growing resistance, and springs back
  Clamped,       // it stops at its edges
};

// A scroll view: dragging over it moves its content's anchoredPosition along the enabled axes
// and, once released, the content glides on (inertia) and slows down by decelerationRate per
// second (the fraction of speed left after one second). The view is the viewport's rectangle, or
// the scroll view's own. Motion uses unscaled time, so a paused game still scrolls.
//
// The event system calls beginDrag / drag / endDrag; each raises the matching event, which a
// paging component on the same object listens to. Positions are screen pixels.
class ScrollRect : public Component {
 public:
  static constexpr std::string_view kTypeName = "ScrollRect";
  static void describe(TypeBuilder<ScrollRect>& t);

  // A flick loses all but 13.5 % of its speed per second: it glides about half a second.
  static constexpr float kDefaultDecelerationRate = 0.135f;
  // Seconds the content takes to spring back from past an edge.
  static constexpr float kDefaultElasticity = 0.1f;

  Ref<UiRect> content;
  Ref<UiRect> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = kDefaultElasticity;
  bool inertia = true;
  float decelerationRate = kDefaultDecelerationRate;

  // The content's speed in canvas units per second, measured while dragging; write zero to stop
  // the glide.
  Vec2 velocity;

  Event<Vec2> onBeginDrag;
  Event<Vec2> onDrag;
  Event<Vec2> onEndDrag;

  ScrollRect() = default;
  // A copy takes the settings, not the motion.
  ScrollRect(const ScrollRect& o);

  bool dragging() const { return dragging_; }
  void beginDrag(Vec2 pointerPx);
  void drag(Vec2 pointerPx);
  void endDrag(Vec2 pointerPx);
  void stopMovement() { velocity = {}; }

  // How far the content is scrolled on each axis: 0 shows its left (bottom) end, 1 its right
  // (top) end; 0 on an axis where it is no larger than the view.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 position);
  // The view in screen pixels.
  Rect viewScreenRect() const;

 protected:
  void awake() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  // Screen pixels per canvas unit of the content's parent, on each axis.
  Vec2 contentParentScale() const;
  // How far (canvas units) the content, moved by `shift` from where it is, must go to cover the
  // view again; zero on an axis where it is inside its limits.
  Vec2 boundsOffset(Vec2 shift) const;
  Vec2 viewSizeInContentUnits() const;

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousContentPosition_;
  bool havePrevious_ = false;
};

}  // namespace engine
