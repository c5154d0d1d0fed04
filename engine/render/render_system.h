#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"

namespace engine {

class Renderer;

// Builds the frame's draw list at the end of every frame, for the window backend to draw.
// Made by whoever draws (the backend, or a test); a world without it builds nothing.
//
// It keeps its own list of the renderers that are enabled on active objects, in draw order,
// and each frame moves only those whose layer, order or depth changed, or whose object took
// another place in the hierarchy; so a frame costs the renderers, not every object of the
// scene and a sort of them all. The list it builds is the one buildDrawList() makes.
class RenderSystem : public WorldSystem {
 public:
  // Other modules (user-interface widgets) add their screen items to the list through a pass.
  using ScreenPass = std::function<void(World&, std::vector<ScreenItem>& ui)>;

  // Takes in the renderers already enabled.
  explicit RenderSystem(World& world);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;
  static RenderSystem& of(World& world) { return world.system<RenderSystem>(); }

  // Called on every build, in the order added, to fill DrawList::ui.
  void addScreenPass(ScreenPass pass) { screenPasses_.push_back(std::move(pass)); }

  // The list of the last finished frame. Its pointers stay valid until the next frame frees
  // destroyed objects.
  const DrawList& drawList() const { return list_; }
  // Builds the list now: the world's renderers, the screen passes and the overlay pass.
  void rebuild();

  void endOfFrame(World&) override { rebuild(); }
  void hierarchyMoved(World&, Transform& moved) override;

  // --- for renderers, as they are enabled and disabled --------------------------------------
  void add(Renderer& renderer);
  void remove(Renderer& renderer);

 private:
  struct Entry {
    Renderer* renderer = nullptr;
    SortKey key;  // as of the last build; sequence unused
  };
  // Brings order_ up to date with the renderers as they are now.
  void reorder();
  void markSubtreeForReplacing(Transform& top);

  World& world_;
  std::vector<ScreenPass> screenPasses_;
  DrawList list_;
  std::vector<Entry> order_;                    // in draw order; null where a renderer left
  std::vector<Renderer*> added_;                // since the last build
  std::vector<Ref<Transform>> hierarchyMoves_;  // since the last build
  std::vector<Entry> staying_, moving_;         // working lists of reorder(), kept for storage
};

}  // namespace engine
