/*
 * Flattens the interface into one list in draw order. The root canvases come from the registry,
 * filtered and sorted, and each is then walked depth-first. The walk hands layout and clip down,
 * so a node's are worked out from its parent's without climbing the tree again.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  // Rectangles that do not meet give a zero size, not a negative one: 0 to 10 against 20 to 30
  // gives x 20, width 0.
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool hasEnabledMask(const GameObject& go) {
  const UiMask* mask = go.getComponent<UiMask>();
  return mask && mask->enabled();
}

void visit(GameObject& go, const Canvas& canvas, const UiLayout& layout,
           const std::optional<Rect>& clip, std::vector<UiNode>& out) {
  out.push_back(UiNode{&go, &canvas, layout, clip});
  // A mask affects only the nodes below it, since its own node was pushed above with the clip it
  // inherited. Nested masks narrow the clip step by step.
  const std::optional<Rect> childClip =
      hasEnabledMask(go) ? intersect(clip, layout.screenRect()) : clip;
  for (Transform* child : go.transform().children()) {
    GameObject& c = child->gameObject();
    // Skipping a child leaves out its whole subtree.
    if (!c.activeInHierarchy() || c.isBeingDestroyed()) continue;
    const UiRect* rect = c.getComponent<UiRect>();
    visit(c, canvas, rect ? rect->layoutIn(layout) : layout, childClip, out);
  }
}

// Depth-first hierarchy order; on one object, the order of its components.
bool hierarchyBefore(const Canvas& a, const Canvas& b) {
  const GameObject& go = a.gameObject();
  if (&go != &b.gameObject()) return a.transform().comesBefore(b.transform());
  for (const auto& c : go.components()) {
    // A canvas must not come before itself: std::sort needs a strict ordering, so equal arguments
    // give false.
    if (c.get() == &a) return &a != &b;
    if (c.get() == &b) return false;
  }
  return false;
}

}  // namespace

std::vector<Canvas*> rootCanvasesInDrawOrder(World& world) {
  const CanvasRegistry* registry = world.findSystem<CanvasRegistry>();
  if (!registry) return {};
  std::vector<Canvas*> canvases = registry->canvases();
  std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled() || !c->isRoot(); });
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    // The hierarchy decides only between equal sorting orders, which makes the result independent
    // of the registry's order.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return hierarchyBefore(*a, *b);
  });
  return canvases;
}

std::vector<UiNode> uiNodesInDrawOrder(World& world) {
  std::vector<UiNode> out;
  for (Canvas* canvas : rootCanvasesInDrawOrder(world)) {
    visit(canvas->gameObject(), *canvas, canvas->layout(), std::nullopt, out);
  }
  return out;
}

}  // namespace engine
