#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_layout.h"

namespace engine {

// The rectangle of a user-interface object inside its parent's rectangle, in canvas units:
// - the anchors (fractions of the parent, 0..1 from its bottom-left) give a reference box, a
//   point when anchorMin equals anchorMax;
// - the object's size is the reference box's size plus sizeDelta;
// - the pivot (fractions of the object's own rectangle) sits at anchoredPosition from the point
//   of the reference box that the pivot names.
// The transform's local position is added to the pivot's place and its local scale scales the
// object and its children around the pivot, so transform tweens move and pop interface objects
// too; interface objects keep both at their defaults unless something animates them.
class UiRect : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiRect";
  static void describe(TypeBuilder<UiRect>& t);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // This rectangle in its own space: origin at the pivot, canvas units.
  Rect rect() const { return layout().local; }
  Rect screenRect() const { return layout().screenRect(); }
  UiLayout layout() const;
  // Places this rectangle inside a parent laid out as `parent`.
  UiLayout layoutIn(const UiLayout& parent) const;
};

}  // namespace engine
