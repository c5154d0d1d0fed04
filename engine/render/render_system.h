#pragma once

#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"

namespace engine {

// Builds the frame's draw list at the end of every frame, for the window backend to draw.
// Made by whoever draws (the backend, or a test); a world without it builds nothing.
class RenderSystem : public WorldSystem {
 public:
  // Other modules (user-interface widgets) add their screen items to the list through a pass.
  using ScreenPass = std::function<void(World&, std::vector<ScreenItem>& ui)>;

  explicit RenderSystem(World& world) : world_(world) {}
  static RenderSystem& of(World& world) { return world.system<RenderSystem>(); }

  // Called on every build, in the order added, to fill DrawList::ui.
  void addScreenPass(ScreenPass pass) { screenPasses_.push_back(std::move(pass)); }

  // The list of the last finished frame. Its pointers stay valid until the next frame frees
  // destroyed objects.
  const DrawList& drawList() const { return list_; }
  // Builds the list now: the world's renderers, the screen passes and the overlay pass.
  void rebuild();

  void endOfFrame(World&) override { rebuild(); }

 private:
  World& world_;
  std::vector<ScreenPass> screenPasses_;
  DrawList list_;
};

}  // namespace engine
