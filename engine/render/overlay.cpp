/*
 * Records screen-space draw commands made by registered components. A pass empties the command
 * list and calls onOverlay() on the components, which call the draw methods here; the result stays
 * readable until the next pass. A frame counter keeps the passes to one round per frame, whoever
 * asks first.
 */
#include "engine/render/overlay.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

void Overlay::add(Component* component) {
  // A second entry would make the component draw twice in a pass.
  if (std::find(components_.begin(), components_.end(), component) == components_.end()) {
    components_.push_back(Ref<Component>(component));
  }
}

void Overlay::remove(Component* component) {
  std::erase_if(components_, [&](const Ref<Component>& r) { return r.get() == component; });
}

void Overlay::drawRect(const Rect& screenRect, Color color, int depth) {
  ScreenItem item;
  item.kind = ScreenItem::Kind::SolidRect;
  item.rect = screenRect;
  item.color = color;
  item.depth = depth;
  commands_.push_back(std::move(item));
}

void Overlay::drawTexture(const Rect& screenRect, const Ref<Sprite>& sprite, Color color,
                          int depth) {
  const Sprite* s = sprite.get();
  if (!s) return;
  ScreenItem item;
  item.kind = ScreenItem::Kind::Picture;
  item.rect = screenRect;
  item.color = color;
  // Path and uv are copied into the command, so drawing it later does not need the sprite.
  item.texturePath = s->texturePath();
  item.uv = s->uvRect();
  item.placeholder = s->isPlaceholder();
  item.depth = depth;
  commands_.push_back(std::move(item));
}

void Overlay::drawTexture(const Rect& screenRect, const Ref<Texture>& texture, Color color,
                          int depth) {
  const Texture* t = texture.get();
  if (!t) return;
  ScreenItem item;
  item.kind = ScreenItem::Kind::Picture;
  item.rect = screenRect;
  item.color = color;
  item.texturePath = t->path();
  item.placeholder = t->isPlaceholder();
  item.depth = depth;
  commands_.push_back(std::move(item));
}

void Overlay::runPassOnce() {
  if (passFrame_ == world_.time().frameCount) return;
  // Marked before the calls, so a component that asks for the pass from onOverlay() returns at
  // once instead of recursing.
  passFrame_ = world_.time().frameCount;
  for (int i = 0; i < callsPerFrame_; ++i) runPass();
}

void Overlay::runPass() {
  commands_.clear();
  std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
  // A copy: a component may register or unregister another while drawing.
  std::vector<Ref<Component>> components = components_;
  // A component added during this loop is first called in the next pass; one that is switched off
  // or gone by its turn is skipped.
  for (const auto& ref : components) {
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->onOverlay();
  }
}

std::vector<ScreenItem> Overlay::commandsInDrawOrder() const {
  std::vector<ScreenItem> sorted = commands_;
  // The sort must be stable to keep equal depths in call order: depths 0, 5, 0 come out as the
  // second, first, third command.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ScreenItem& a, const ScreenItem& b) { return a.depth > b.depth; });
  return sorted;
}

}  // namespace engine
