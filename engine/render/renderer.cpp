/*
 * Keeps a renderer in its world's RenderSystem while it is enabled, and computes the key it is
 * sorted by. The layer is held as an id into the project's SortingLayers table and turned into a
 * name or draw index on request. Setters notify nobody: RenderSystem asks for sortKey() again on
 * each build and moves the renderer if the key differs.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layer_field.h"

namespace engine {

void Renderer::describe(TypeBuilder<Renderer>& t) {
  fields(t)
      .heading("Sorting")
      .field("sortingLayerName", &Renderer::sortingLayer_)
      .field("sortingOrder", &Renderer::sortingOrder_);
}

const std::string& Renderer::sortingLayerName() const {
  return SortingLayers::project().nameOf(sortingLayer_.id);
}

void Renderer::setSortingLayerName(std::string_view name) {
  if (auto id = SortingLayers::project().find(name)) {
    sortingLayer_ = SortingLayer{*id};
    return;
  }
  logWarning("render", "render: unknown sorting layer \"" + std::string(name) + "\" on " +
                           gameObject().name() + ", drawing in Default");
  sortingLayer_ = SortingLayer{0};
}

SortKey Renderer::sortKey(uint64_t sequence) const {
  return {SortingLayers::project().drawIndex(sortingLayer_.id), sortingOrder_, sortDepth(),
          sequence};
}

Renderer::~Renderer() {
  // Normally gone already through onDisable; this covers a subtype that skipped it.
  if (slot_.system) slot_.system->remove(*this);
}

void Renderer::onEnable() {
  // Without a RenderSystem nothing is recorded here; one constructed later collects the renderers
  // already enabled.
  if (RenderSystem* system = world().findSystem<RenderSystem>()) system->add(*this);
}

void Renderer::onDisable() {
  // Null if no system took it in, or if that system was destroyed first and cleared the slot.
  if (slot_.system) slot_.system->remove(*this);
}

float Renderer::sortDepth() const {
  return transform().position().z;
}

}  // namespace engine
