/*
 * Steps a world's animators from two hooks: fixedStep takes those in AnimatePhysics mode, animate
 * the others. Each hands evaluateAll a pick function that returns an animator's time step, or
 * nullopt to leave it out. Scaled and unscaled animators can therefore share one pass and still
 * advance by different amounts.
 */
#include "engine/anim/animation_system.h"

#include <optional>

#include "engine/anim/animator.h"

namespace engine {

void AnimationSystem::add(Animator& animator) {
  animators_.push_back(Ref<Animator>(&animator));
}

template <class Pick>
void AnimationSystem::evaluateAll(Pick&& pick) {
  // Animators that wake up during an evaluation (an event made a copy) start next frame; index
  // access because the list may grow meanwhile.
  size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].get();
    if (!a || !a->isActiveAndEnabled()) continue;
    if (auto delta = pick(*a)) a->update(*delta);
  }
  // Dead references are only skipped during the walk and erased after it, because erasing earlier
  // would shift the indices and make `count` too large.
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

void AnimationSystem::fixedStep(World& world) {
  float step = world.time().deltaTime;
  evaluateAll([step](const Animator& a) -> std::optional<float> {
    if (a.updateMode != AnimatorUpdateMode::AnimatePhysics) return std::nullopt;
    return step;
  });
}

void AnimationSystem::animate(World& world) {
  const Time& time = world.time();
  evaluateAll([&time](const Animator& a) -> std::optional<float> {
    switch (a.updateMode) {
      case AnimatorUpdateMode::Normal:
        return time.deltaTime;
      case AnimatorUpdateMode::UnscaledTime:
        return time.unscaledDeltaTime;
      case AnimatorUpdateMode::AnimatePhysics:
        break;
    }
    return std::nullopt;
  });
}

}  // namespace engine
