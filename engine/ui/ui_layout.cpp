/*
 * Maps between an object's own space and screen pixels, and finds an object's layout by climbing
 * to the nearest root canvas, then placing each UiRect in its parent's layout on the way back
 * down.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

Vec2 UiLayout::toLocal(Vec2 px) const {
  // A zero scale (an object shrunk to nothing) maps every pixel to its origin.
  auto axis = [](float p, float o, float s) { return s != 0 ? (p - o) / s : 0.0f; };
  return {axis(px.x, offset.x, scale.x), axis(px.y, offset.y, scale.y)};
}

Rect UiLayout::screenRect() const {
  Vec2 a = toScreen({local.xMin(), local.yMin()});
  Vec2 b = toScreen({local.xMax(), local.yMax()});
  // A negative scale swaps the corners: 0 to 10 at scale -1 becomes 0 to -10, so x0 is -10 and the
  // width 10.
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

UiLayout uiLayoutOf(const GameObject& object) {
  if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->isRoot()) {
    return canvas->layout();
  }
  const Transform* parent = object.transform().parent();
  UiLayout parentLayout = parent ? uiLayoutOf(parent->gameObject()) : UiLayout{};
  const UiRect* rect = object.getComponent<UiRect>();
  return rect ? rect->layoutIn(parentLayout) : parentLayout;
}

}  // namespace engine
