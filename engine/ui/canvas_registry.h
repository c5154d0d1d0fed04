#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class Canvas;

// The canvases that are enabled on active objects, kept as they come and go, so that laying
// out, drawing and hit-testing the interface each frame never looks through the whole scene.
class CanvasRegistry : public WorldSystem {
 public:
  explicit CanvasRegistry(World&) {}
  static CanvasRegistry& of(World& world) { return world.system<CanvasRegistry>(); }

  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  // In the order they were enabled.
  std::vector<Canvas*> canvases() const;

 private:
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
