/*
 * Turns the active part of a world into one frame's draw data. A depth-first walk lets visible
 * renderers append their items and quads, the items are sorted back to front, and the main
 * camera's view is stored beside them. Items refer to their quads by index range, so sorting moves
 * the items while the quads stay where they were appended.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

bool drawOrderLess(const SortKey& a, const SortKey& b) {
  if (a.layerIndex != b.layerIndex) return a.layerIndex < b.layerIndex;
  if (a.order != b.order) return a.order < b.order;
  if (a.depth != b.depth) return a.depth > b.depth;  // farther first
  return a.sequence < b.sequence;
}

bool drawOrderLess(const DrawItem& a, const DrawItem& b) {
  return drawOrderLess(a.key, b.key);
}

void DrawList::clear() {
  items.clear();
  quads.clear();
  ui.clear();
  overlay.clear();
  camera.reset();
}

void DrawList::addQuad(const Affine& world, const Rect& local, const Rect& uv, Color color,
                       bool flipX, bool flipY) {
  float x0 = local.xMin(), x1 = local.xMax(), y0 = local.yMin(), y1 = local.yMax();
  // Mirroring about x = 0 negates both edges and swaps them, so x0 stays the smaller: -1..3
  // becomes -3..1. std::exchange returns the old x1 while storing the negated old x0 in its place.
  if (flipX) x0 = -std::exchange(x1, -x0);
  if (flipY) y0 = -std::exchange(y1, -y0);
  float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
  // A mirrored piece shows its picture the other way round.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  Quad q;
  q.corners = {world.transformPoint({x0, y0, 0}), world.transformPoint({x1, y0, 0}),
               world.transformPoint({x1, y1, 0}), world.transformPoint({x0, y1, 0})};
  q.uv = {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
  q.color = color;
  quads.push_back(q);
}

void buildDrawList(World& world, DrawList& out) {
  out.clear();

  // Depth-first over the hierarchy, components in their listed order: the tie rule.
  uint64_t sequence = 0;
  // Pushed in reverse because the stack pops from the back, so the first root is visited first.
  std::vector<Transform*> stack(world.roots().rbegin(), world.roots().rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& go = t->gameObject();
    // This drops the whole subtree, since children are pushed only further down.
    if (go.isBeingDestroyed() || !go.activeInHierarchy()) continue;
    for (const auto& c : go.components()) {
      auto* r = dynamic_cast<Renderer*>(c.get());
      if (!r) continue;
      // Hidden renderers use up a number too, so hiding one does not renumber the others.
      uint64_t seq = sequence++;
      if (r->isVisible()) r->appendTo(out, seq);
    }
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  std::sort(out.items.begin(), out.items.end(),
            [](const DrawItem& a, const DrawItem& b) { return drawOrderLess(a, b); });
  out.camera = cameraView(world);
}

std::optional<CameraView> cameraView(World& world) {
  Camera* cam = Camera::main(world);
  if (!cam) return std::nullopt;
  return CameraView{cam->transform().position(), cam->orthographicSize(), cam->aspect(),
                    cam->backgroundColor()};
}

DrawList buildDrawList(World& world) {
  DrawList list;
  buildDrawList(world, list);
  return list;
}

}  // namespace engine
