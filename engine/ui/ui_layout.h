#pragma once

#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace engine {

class GameObject;

// Where one user-interface object lies: its rectangle in its own space (origin at its pivot,
// canvas units) and how that space maps to screen pixels (pixels = offset + scale * local).
// Rotation is not supported; scale is, as transform scale of the object and its parents.
struct UiLayout {
  Rect local;
  Vec2 offset;
  Vec2 scale{1, 1};

  Vec2 toScreen(Vec2 point) const { return offset + Vec2::scale(scale, point); }
  Vec2 toLocal(Vec2 screenPx) const;
  // The rectangle in screen pixels; a negative scale or size still gives a positive width.
  Rect screenRect() const;
};

// The layout of any object of a user-interface tree: a root canvas covers the screen, an object
// with a UiRect is placed inside its parent's layout, and an object without one takes its
// parent's. An object under no canvas is laid out in a zero-sized parent at the screen origin.
UiLayout uiLayoutOf(const GameObject& object);

}  // namespace engine
