/*
 * Builds and queries a state machine whose states, parameters and transitions are plain lists
 * addressed by index. The add methods refuse an entry that would break the indexing, so states and
 * parameters must be in place before a transition that uses them. Nothing here removes or reorders
 * entries, which keeps an index valid once handed out. The queries keep no playing state: the
 * caller passes its current state, parameter values and time to transitionFrom() and gets the
 * transition to take, or null.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/check.h"

namespace engine {

int AnimatorController::addState(Ref<AnimationClip> clip) {
  if (!ENGINE_CHECK(clip, "a state needs its clip")) return -1;
  clips_.push_back(std::move(clip));
  return int(clips_.size()) - 1;
}

// A repeated name adds nothing: the caller gets the index of the existing parameter, whose default
// value stays as it was.
int AnimatorController::addBool(std::string name, bool defaultValue) {
  if (int existing = findParameter(name);
      !ENGINE_CHECK(existing < 0, "parameter names are unique")) {
    return existing;
  }
  parameters_.push_back({std::move(name), defaultValue});
  return int(parameters_.size()) - 1;
}

void AnimatorController::addTransition(Transition transition) {
  // A transition that names a missing state or parameter is dropped: following it would read
  // past the lists.
  if (!ENGINE_CHECK(transition.from == kAnyState ||
                        (transition.from >= 0 && size_t(transition.from) < clips_.size()),
                    "a transition starts at a state of this controller") ||
      !ENGINE_CHECK(transition.to >= 0 && size_t(transition.to) < clips_.size(),
                    "a transition leads to a state of this controller")) {
    return;
  }
  for (const Condition& c : transition.conditions) {
    if (!ENGINE_CHECK(c.parameter >= 0 && size_t(c.parameter) < parameters_.size(),
                      "a transition's condition names a parameter of this controller")) {
      return;
    }
  }
  transitions_.push_back(std::move(transition));
}

std::string AnimatorController::stateName(int state) const {
  const AnimationClip* clip = stateClip(state);
  return clip ? clip->name() : std::string();
}

const AnimationClip* AnimatorController::stateClip(int state) const {
  if (state < 0 || size_t(state) >= clips_.size()) return nullptr;
  return clips_[size_t(state)].get();
}

int AnimatorController::findState(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i] && clips_[i]->name() == name) return int(i);
  }
  // "Base Layer.Door" names the same state as "Door".
  if (name.size() > layerName_.size() && name.substr(0, layerName_.size()) == layerName_ &&
      name[layerName_.size()] == '.') {
    // With the layer name "Base Layer" (10 characters), index 10 holds the dot and the search goes
    // on from index 11. Each call drops at least the dot, so the recursion ends.
    return findState(name.substr(layerName_.size() + 1));
  }
  return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return int(i);
  }
  return -1;
}

// The result points into transitions_, so a later addTransition() can leave it dangling.
const AnimatorController::Transition* AnimatorController::transitionFrom(
    int state, const std::vector<bool>& values, float normalizedTime) const {
  auto applies = [&](const Transition& t) {
    // With exitTime 1, a normalizedTime of 0.98 holds the transition back, while 1.0 or 2.5 lets
    // it through.
    if (t.exitTime >= 0 && normalizedTime < t.exitTime) return false;
    for (const Condition& c : t.conditions) {
      // A parameter index past the end of the caller's list counts as a condition that does not
      // hold.
      if (size_t(c.parameter) >= values.size() || values[size_t(c.parameter)] != c.value) {
        return false;
      }
    }
    return true;
  };
  for (const Transition& t : transitions_) {
    if (t.from == kAnyState && t.to != state && applies(t)) return &t;
  }
  for (const Transition& t : transitions_) {
    if (t.from == state && applies(t)) return &t;
  }
  return nullptr;
}

}  // namespace engine
