/*
 * Computes where a rectangle lies in its parent's; layout() goes through uiLayoutOf, which calls
 * layoutIn for each UiRect from the top down.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/field.h"
#include "engine/core/game_object.h"

namespace engine {

void UiRect::describe(TypeBuilder<UiRect>& t) {
  fields(t)
      .field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("anchoredPosition", &UiRect::anchoredPosition)
      .field("sizeDelta", &UiRect::sizeDelta);
}

UiLayout UiRect::layout() const {
  return uiLayoutOf(gameObject());
}

UiLayout UiRect::layoutIn(const UiLayout& parent) const {
  const Vec2 parentMin{parent.local.xMin(), parent.local.yMin()};
  const Vec2 parentSize = parent.local.size();
  const Vec2 boxMin = parentMin + Vec2::scale(parentSize, anchorMin);
  const Vec2 boxSize = Vec2::scale(parentSize, anchorMax - anchorMin);
  const Vec2 size = boxSize + sizeDelta;
  const Vec3 local = transform().localPosition();
  const Vec3 localScale = transform().localScale();
  // The pivot is placed by the reference box, before sizeDelta. In a parent from -100 to 100 with
  // anchors 0 and 1, pivot 0.5 and anchoredPosition 10 give -100 + 100 + 10 = 10.
  const Vec2 pivotAt =
      boxMin + Vec2::scale(boxSize, pivot) + anchoredPosition + Vec2{local.x, local.y};

  UiLayout out;
  // Zero is the pivot: 180 wide with pivot 0.5 runs from -90 to 90.
  out.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  out.offset = parent.toScreen(pivotAt);
  out.scale = Vec2::scale(parent.scale, {localScale.x, localScale.y});
  return out;
}

}  // namespace engine
