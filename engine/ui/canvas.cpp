/*
 * Turns the screen size into a canvas's scale, size and layout, and keeps the registry in step
 * with enabling and disabling. size() divides the screen by scaleFactor(), so size times scale
 * gives back the full screen.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_environment.h"

namespace engine {

void Canvas::describe(TypeBuilder<Canvas>& t) {
  fields(t)
      .field("sortingOrder", &Canvas::sortingOrder)
      .heading("Scaling")
      .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, {.min = 0, .max = 1});
}

void Canvas::awake() {
  world().system<EventSystem>();
}

void Canvas::onEnable() {
  CanvasRegistry::of(world()).add(*this);
}

void Canvas::onDisable() {
  // Looked up with findSystem because the registry may be absent, and then there is nothing to
  // leave.
  if (CanvasRegistry* registry = world().findSystem<CanvasRegistry>()) registry->remove(*this);
}

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) return 1;
  const Vec2 screen = world().system<UiEnvironment>().screenSize();
  // A side of zero or less has no finite logarithm, and size() divides by the result.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
    return 1;
  }
  // Blending in log space keeps a 2x wider and 2x lower screen at scale 1 for a 0.5 match.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A 2560x800 screen with a 1280x800 reference has logs 1 and 0: match 0 gives 2, match 1 gives
  // 1, match 0.5 gives about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::size() const {
  return world().system<UiEnvironment>().screenSize() / scaleFactor();
}

UiLayout Canvas::layout() const {
  const float scale = scaleFactor();
  const Vec2 s = size();
  return UiLayout{{0, 0, s.x, s.y}, {0, 0}, {scale, scale}};
}

bool Canvas::isRoot() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().getComponent<Canvas>()) return false;
  }
  return true;
}

}  // namespace engine
