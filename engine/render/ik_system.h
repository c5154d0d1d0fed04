#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class CcdSolver2D;

// Solves the enabled IK chains once a frame, after late update (so after animation and after
// game code moved the targets), in the order they were enabled.
class IkSystem : public WorldSystem {
 public:
  explicit IkSystem(World&) {}
  static IkSystem& of(World& world) { return world.system<IkSystem>(); }

  void add(CcdSolver2D* solver);
  void remove(CcdSolver2D* solver);
  void afterLateUpdate(World& world) override;

 private:
  std::vector<Ref<CcdSolver2D>> solvers_;
};

}  // namespace engine
