/*
 * Keeps a list of weakly held canvases, each entered once, and hands out plain pointers to those
 * still alive.
 */
#include "engine/ui/canvas_registry.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace engine {

void CanvasRegistry::add(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
    canvases_.push_back(Ref<Canvas>(&canvas));
  }
}

void CanvasRegistry::remove(Canvas& canvas) {
  // References whose canvas is gone are dropped here too, so they do not pile up.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.get() == &canvas || !c; });
}

std::vector<Canvas*> CanvasRegistry::canvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& c : canvases_) {
    if (Canvas* canvas = c.get()) out.push_back(canvas);
  }
  return out;
}

}  // namespace engine
