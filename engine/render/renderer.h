#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/draw_list.h"
#include "engine/render/sorting_layers.h"

namespace engine {

class RenderSystem;

// Base of everything drawn in the world (sprites, skeletal sprite meshes, lines, particles):
// a sorting layer and an order in it, so that game code can re-sort all the parts of an object
// together whatever kind they are. Drawn while the component is enabled and its object active.
class Renderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "Renderer";
  static void describe(TypeBuilder<Renderer>& t);

  Renderer() = default;
  Renderer(const Renderer&) = default;
  ~Renderer() override;

  const std::string& sortingLayerName() const;
  // An unknown name logs one line and puts the renderer in "Default".
  void setSortingLayerName(std::string_view name);
  int sortingLayerId() const { return sortingLayer_.id; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // World axis-aligned box of what it draws.
  virtual Bounds bounds() const = 0;
  // Enabled, on an active object, and with something to draw.
  bool isVisible() const { return isActiveAndEnabled() && hasContent(); }
  // Where it goes among renderers; `sequence` is its hierarchy position.
  SortKey sortKey(uint64_t sequence = 0) const;
  // Adds its items (and their quads) to the frame's list. Only called while visible.
  virtual void appendTo(DrawList& list, uint64_t sequence) const = 0;

 protected:
  virtual bool hasContent() const = 0;
  // World z used to order renderers of equal layer and order.
  virtual float sortDepth() const;
  // While enabled on an active object a renderer is in its world's RenderSystem, if the world
  // has one; subtypes that override these call them first.
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  // Where the RenderSystem keeps it. A copy (of a template) is in no list yet.
  struct DrawSlot {
    RenderSystem* system = nullptr;
    size_t index = 0;      // in the system's draw order, or among those added since
    bool inOrder = false;  // which of the two `index` counts in
    bool replace = false;  // its place among the others must be found again
    DrawSlot() = default;
    DrawSlot(const DrawSlot&) {}
    DrawSlot& operator=(const DrawSlot&) { return *this; }
  };

  SortingLayer sortingLayer_;
  int sortingOrder_ = 0;
  DrawSlot slot_;
};

}  // namespace engine
