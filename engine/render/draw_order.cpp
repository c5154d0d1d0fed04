/*
 * Finds what is seen on top by comparing sort keys. A candidate object is reduced to its frontmost
 * visible renderer, and these renderers are compared by the same rule that sorts the draw list,
 * with hierarchy position settling equal keys.
 */
#include "engine/render/draw_order.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

int depthOf(const GameObject& go) {
  int depth = 0;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) ++depth;
  return depth;
}

}  // namespace

bool hierarchyBefore(const Renderer& a, const Renderer& b) {
  if (&a.gameObject() == &b.gameObject()) {
    const auto& comps = a.gameObject().components();
    for (const auto& c : comps) {
      // Whichever is met first in the list comes first; a renderer is not before itself.
      if (c.get() == &a) return &a != &b;
      if (c.get() == &b) return false;
    }
    return false;
  }
  return a.transform().comesBefore(b.transform());
}

const Renderer* frontmostRenderer(const GameObject& object) {
  const Renderer* best = nullptr;
  SortKey bestKey;
  // getComponentsInChildren visits in hierarchy order, so a later renderer with an equal key
  // is drawn later: ">=" keeps the last one.
  for (const Renderer* r : object.getComponentsInChildren<Renderer>()) {
    if (!r->isVisible()) continue;
    SortKey key = r->sortKey();
    if (!best || !drawOrderLess(key, bestKey)) {
      best = r;
      bestKey = key;
    }
  }
  return best;
}

GameObject* frontmostObject(std::span<GameObject* const> candidates) {
  GameObject* best = nullptr;
  const Renderer* bestRenderer = nullptr;
  for (GameObject* go : candidates) {
    if (!go) continue;
    const Renderer* r = frontmostRenderer(*go);
    if (!best) {
      // The first non-null candidate is taken even with nothing drawn, so it is the answer when no
      // candidate draws anything.
      best = go;
      bestRenderer = r;
      continue;
    }
    if (!r) continue;
    bool better = false;
    if (!bestRenderer) {
      better = true;
    } else if (r == bestRenderer) {
      // A parent at depth 0 and its child at depth 1 may share the child's renderer; the child
      // wins. Equal depths keep the earlier candidate.
      better = depthOf(*go) > depthOf(*best);
    } else {
      const SortKey a = bestRenderer->sortKey(), b = r->sortKey();
      better = drawOrderLess(a, b) || (!drawOrderLess(b, a) && hierarchyBefore(*bestRenderer, *r));
    }
    if (better) {
      best = go;
      bestRenderer = r;
    }
  }
  return best;
}

}  // namespace engine
