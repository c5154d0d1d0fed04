#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class Animator;

// Evaluates every active, enabled animator of a world: those in normal and unscaled mode once a
// frame after routines (before lateUpdate), those in physics mode at each physics step.
// Animators join when they wake up; destroyed ones drop out on their own.
class AnimationSystem : public WorldSystem {
 public:
  explicit AnimationSystem(World& /*world*/) {}

  void add(Animator& animator);
  size_t animatorCount() const { return animators_.size(); }

  void fixedStep(World& world) override;
  void animate(World& world) override;

 private:
  template <class Pick>
  void evaluateAll(Pick&& pick);

  std::vector<Ref<Animator>> animators_;  // in the order they woke up
};

}  // namespace engine
