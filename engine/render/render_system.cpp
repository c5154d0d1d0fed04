#include "engine/render/render_system.h"

#include <algorithm>
#include <iterator>

#include "engine/core/bit_cast_support.h"
#include "engine/render/draw_order.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

bool sameKey(const SortKey& a, const SortKey& b) {
  // Bit for bit, so that a depth that is not a number still counts as unchanged.
  return a.layerIndex == b.layerIndex && a.order == b.order &&
         engine::bitCast<uint32_t>(a.depth) == engine::bitCast<uint32_t>(b.depth);
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
  for (Transform* root : world.roots()) {
    for (Renderer* r : root->gameObject().getComponentsInChildren<Renderer>()) {
      if (r->isActiveAndEnabled()) add(*r);
    }
  }
}

RenderSystem::~RenderSystem() {
  // Renderers outlive the system when the world tears down: leave none pointing here.
  for (const Entry& e : order_) {
    if (e.renderer) e.renderer->slot_.system = nullptr;
  }
  for (Renderer* r : added_) r->slot_.system = nullptr;
}

void RenderSystem::add(Renderer& r) {
  if (r.slot_.system == this) return;
  r.slot_.system = this;
  r.slot_.inOrder = false;
  r.slot_.replace = false;
  r.slot_.index = added_.size();
  added_.push_back(&r);
}

void RenderSystem::remove(Renderer& r) {
  if (r.slot_.system != this) return;
  r.slot_.system = nullptr;
  const size_t i = r.slot_.index;
  if (r.slot_.inOrder) {
    order_[i].renderer = nullptr;  // the order of the others stands
    return;
  }
  added_[i] = added_.back();
  added_[i]->slot_.index = i;
  added_.pop_back();
}

void RenderSystem::hierarchyMoved(World&, Transform& moved) {
  hierarchyMoves_.push_back(Ref<Transform>(&moved));
}

void RenderSystem::markSubtreeForReplacing(Transform& top) {
  std::vector<Transform*> stack{&top};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (const auto& c : t->gameObject().components()) {
      auto* r = dynamic_cast<Renderer*>(c.get());
      if (r && r->slot_.system == this && r->slot_.inOrder) r->slot_.replace = true;
    }
    stack.insert(stack.end(), t->children().begin(), t->children().end());
  }
}

void RenderSystem::reorder() {
  // A subtree that took another place moves against every other renderer; all others keep
  // their order among themselves, so they need no comparing.
  for (const Ref<Transform>& moved : hierarchyMoves_) {
    if (Transform* t = moved.get()) markSubtreeForReplacing(*t);
  }
  hierarchyMoves_.clear();

  staying_.clear();
  moving_.clear();
  for (const Entry& e : order_) {
    Renderer* r = e.renderer;
    if (!r) continue;
    const SortKey key = r->sortKey();
    if (r->slot_.replace || !sameKey(key, e.key)) {
      r->slot_.replace = false;
      moving_.push_back({r, key});
    } else {
      staying_.push_back(e);
    }
  }
  for (Renderer* r : added_) moving_.push_back({r, r->sortKey()});
  added_.clear();

  auto before = [](const Entry& a, const Entry& b) {
    if (drawOrderLess(a.key, b.key)) return true;
    if (drawOrderLess(b.key, a.key)) return false;
    return hierarchyBefore(*a.renderer, *b.renderer);
  };
  std::sort(moving_.begin(), moving_.end(), before);
  order_.clear();
  std::merge(staying_.begin(), staying_.end(), moving_.begin(), moving_.end(),
             std::back_inserter(order_), before);
  for (size_t i = 0; i < order_.size(); ++i) {
    Renderer::DrawSlot& slot = order_[i].renderer->slot_;
    slot.index = i;
    slot.inOrder = true;
  }
}

void RenderSystem::rebuild() {
  reorder();
  list_.clear();
  // Sequence numbers follow the draw order, so the items need no sorting of their own.
  uint64_t sequence = 0;
  for (const Entry& e : order_) {
    const uint64_t seq = sequence++;
    if (e.renderer->isVisible()) e.renderer->appendTo(list_, seq);
  }
  list_.camera = cameraView(world_);
  for (const ScreenPass& pass : screenPasses_) pass(world_, list_.ui);
  if (Overlay* overlay = world_.findSystem<Overlay>()) {
    overlay->runPassOnce();
    list_.overlay = overlay->commandsInDrawOrder();
  }
}

}  // namespace engine
