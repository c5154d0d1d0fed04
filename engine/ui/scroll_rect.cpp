/*
 * Moves a content rectangle under a view by dragging, gliding and springing back. beginDrag()
 * records where pointer and content stood, drag() places the content relative to those, and
 * lateUpdate() measures the speed during the drag, then spends it on the glide or spring once
 * endDrag() has cleared the flag. The limits rest on boundsOffset(), the correction that would
 * bring the content back over the view. Pointer and rectangles are in screen pixels, while
 * anchoredPosition and velocity are in the units of the content's parent; contentParentScale()
 * converts between them.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Below this speed (canvas units per second) a glide stops instead of creeping on.
constexpr float kStopSpeed = 1;
// How quickly the measured drag speed follows the finger (per second): smooths out uneven
// frame times so a flick's speed comes from its last few frames, not a single one.
constexpr float kDragSpeedFollowRate = 10;
// Offsets this small (canvas units) count as inside the limits.
constexpr float kEdgeTolerance = 0.001f;

// How far content pulled `over` past an edge shows, for a view `viewSize` long: nearly all of a
// small pull, never more than half the view.
float rubberBand(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // The sign of `over` is kept. For a view of 100, a pull of 50 shows as 25 and a pull of 1000 as
  // about 47.6.
  return over * viewSize / (viewSize + 2 * std::fabs(over));
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float springTowards(float current, float target, float& speed, float smoothTime, float dt) {
  // The floor keeps a zero elasticity from dividing by zero; the spring then snaps back almost at
  // once.
  smoothTime = std::max(smoothTime, 0.0001f);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 however long the frame is.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  return target + (change + temp) * decay;
}

// Offset along one axis that brings content [cMin, cMax] back over the view [vMin, vMax].
// Content smaller than the view is treated as view-sized, grown around its pivot.
float axisOffset(float cMin, float cMax, float vMin, float vMax, float pivot) {
  const float excess = (vMax - vMin) - (cMax - cMin);
  // Content 0..60 in a view 0..100 with pivot 1 grows to -40..60, so the result is 40 and its
  // upper end meets the view's.
  if (excess > 0) {
    cMin -= excess * pivot;
    cMax += excess * (1 - pivot);
  }
  // The content is now at least as long as the view, so at most one end can leave a gap.
  if (cMin > vMin + kEdgeTolerance) return vMin - cMin;
  if (cMax < vMax - kEdgeTolerance) return vMax - cMax;
  return 0;
}

float& axis(Vec2& v, int a) {
  return a == 0 ? v.x : v.y;
}
float axis(const Vec2& v, int a) {
  return a == 0 ? v.x : v.y;
}

}  // namespace

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
  fields(t)
      .field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .heading("Movement")
      .field("movementType", &ScrollRect::movementType)
      .field("elasticity", &ScrollRect::elasticity, {.min = 0})
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate, {.min = 0, .max = 1});
}

// Copies the settings only. Drag state and velocity take their defaults, so a copy made during a
// drag is not dragging. A new setting must be added to this list.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate) {}

void ScrollRect::awake() {
  if (!getComponent<UiRect>()) gameObject().addComponent<UiRect>();
}

// Ends a drag without raising onEndDrag, and a later endDrag() returns early. Forgetting the
// previous position keeps movement made while disabled from being measured as speed.
void ScrollRect::onDisable() {
  dragging_ = false;
  velocity = {};
  havePrevious_ = false;
}

Rect ScrollRect::viewScreenRect() const {
  if (const UiRect* v = viewport.get()) return v->screenRect();
  if (const UiRect* own = getComponent<UiRect>()) return own->screenRect();
  return {};
}

Vec2 ScrollRect::contentParentScale() const {
  // The parent's scale, not the content's own, because anchoredPosition moves in the parent's
  // units.
  const Transform* parent = content ? content->transform().parent() : nullptr;
  Vec2 s = parent ? uiLayoutOf(parent->gameObject()).scale : Vec2{1, 1};
  // Content scaled to nothing cannot be dragged meaningfully; keep the arithmetic finite.
  if (s.x == 0) s.x = 1;
  if (s.y == 0) s.y = 1;
  return s;
}

Vec2 ScrollRect::viewSizeInContentUnits() const {
  const Vec2 s = contentParentScale();
  const Rect view = viewScreenRect();
  // A mirrored parent has a negative scale, but a length must stay positive.
  return {view.width / std::fabs(s.x), view.height / std::fabs(s.y)};
}

Vec2 ScrollRect::boundsOffset(Vec2 shift) const {
  if (!content) return {};
  const Vec2 s = contentParentScale();
  Rect c = content->screenRect();
  // `shift` tests a position before it is applied: 10 units at scale 2 move the tested rectangle
  // by 20 pixels. The result is divided by the scale again, and an axis that does not scroll keeps
  // 0.
  c.x += shift.x * s.x;
  c.y += shift.y * s.y;
  const Rect view = viewScreenRect();
  const Vec2 pivot = content->pivot;
  Vec2 off;
  if (horizontal) off.x = axisOffset(c.xMin(), c.xMax(), view.xMin(), view.xMax(), pivot.x) / s.x;
  if (vertical) off.y = axisOffset(c.yMin(), c.yMax(), view.yMin(), view.yMax(), pivot.y) / s.y;
  return off;
}

void ScrollRect::beginDrag(Vec2 pointerPx) {
  if (!isActiveAndEnabled()) return;
  dragging_ = true;
  pointerStart_ = pointerPx;
  if (content) contentStart_ = content->anchoredPosition;
  velocity = {};
  onBeginDrag.raise(pointerPx);
}

void ScrollRect::drag(Vec2 pointerPx) {
  if (!dragging_) return;
  if (UiRect* c = content.get()) {
    const Vec2 s = contentParentScale();
    // Computed from the drag's start rather than added up per call, so the rubber band is not
    // applied on top of its own earlier result.
    Vec2 target = c->anchoredPosition;
    if (horizontal) target.x = contentStart_.x + (pointerPx.x - pointerStart_.x) / s.x;
    if (vertical) target.y = contentStart_.y + (pointerPx.y - pointerStart_.y) / s.y;
    const Vec2 off = boundsOffset(target - c->anchoredPosition);
    if (movementType == ScrollMovement::Clamped) {
      target += off;
    } else if (movementType == ScrollMovement::Elastic) {
      const Vec2 view = viewSizeInContentUnits();
      for (int a = 0; a < 2; ++a) {
        const float o = axis(off, a);
        // Undoes the whole overshoot, then gives back the damped part. With a view of 100 and
        // content 30 too far, o is -30 and the band 18.75, so the target moves by -11.25.
        if (o != 0) axis(target, a) += o + rubberBand(-o, axis(view, a));
      }
    }
    c->anchoredPosition = target;
  }
  onDrag.raise(pointerPx);
}

void ScrollRect::endDrag(Vec2 pointerPx) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.raise(pointerPx);
}

void ScrollRect::lateUpdate() {
  UiRect* c = content.get();
  if (!c) return;
  // Unscaled time keeps the glide independent of the game's time scale, and the cap keeps a long
  // frame from throwing the content far.
  const float dt = std::min(world().time().unscaledDeltaTime, Time::kMaximumDeltaTime);
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  if (!dragging_ && dt > 0) {
    const Vec2 start = c->anchoredPosition;
    const Vec2 off = boundsOffset({});
    Vec2 pos = start;
    for (int a = 0; a < 2; ++a) {
      if (a == 0 ? !horizontal : !vertical) continue;
      // A reference, so the spring and the glide both write their new speed back into velocity.
      float& v = axis(velocity, a);
      const float o = axis(off, a);
      if (movementType == ScrollMovement::Elastic && o != 0) {
        const float p = axis(pos, a);
        axis(pos, a) = springTowards(p, p + o, v, elasticity, dt);
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25 over
        // half a second leaves half.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < kStopSpeed) v = 0;
        axis(pos, a) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) {
      // Checks the position about to be written, not the current one; an axis that hits its limit
      // also loses its speed.
      const Vec2 clamp = boundsOffset(pos - start);
      pos += clamp;
      if (clamp.x != 0) velocity.x = 0;
      if (clamp.y != 0) velocity.y = 0;
    }
    if (pos != start) c->anchoredPosition = pos;
  }
  if (dragging_ && inertia && dt > 0 && havePrevious_) {
    // Measured on the content, not the pointer, so movement held back by a limit adds no speed. At
    // 60 frames a second each frame closes a sixth of the gap; from 0.1 seconds up it closes
    // fully.
    const Vec2 measured = (c->anchoredPosition - previousContentPosition_) / dt;
    velocity += (measured - velocity) * std::min(1.0f, dt * kDragSpeedFollowRate);
  }
  // Stored outside drags too, so the first frame of a drag has a position to measure from.
  previousContentPosition_ = c->anchoredPosition;
  havePrevious_ = true;
}

Vec2 ScrollRect::normalizedPosition() const {
  if (!content) return {};
  const Rect c = content->screenRect();
  const Rect v = viewScreenRect();
  auto along = [](float cMin, float cSize, float vMin, float vSize) {
    const float range = cSize - vSize;
    // Content 300 wide starting at -50 under a view 100 wide at 0 has range 200 and gives 0.25.
    // Content no longer than the view gives 0.
    return range > 0 ? (vMin - cMin) / range : 0.0f;
  };
  return {along(c.xMin(), c.width, v.xMin(), v.width),
          along(c.yMin(), c.height, v.yMin(), v.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
  UiRect* target = content.get();
  if (!target) return;
  const Rect c = target->screenRect();
  const Rect v = viewScreenRect();
  const Vec2 s = contentParentScale();
  auto shift = [](float n, float cMin, float cSize, float vMin, float vSize) {
    const float range = cSize - vSize;
    // The inverse of normalizedPosition(), as a pixel shift from where the content is now. `n` is
    // not clamped, so values outside 0..1 place the content past its edge.
    return range > 0 ? (vMin - n * range) - cMin : 0.0f;
  };
  if (horizontal)
    target->anchoredPosition.x += shift(position.x, c.xMin(), c.width, v.xMin(), v.width) / s.x;
  if (vertical)
    target->anchoredPosition.y += shift(position.y, c.yMin(), c.height, v.yMin(), v.height) / s.y;
}

}  // namespace engine
