#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/asset.h"
#include "engine/core/object.h"

namespace engine {

// The state machine an animator runs: one state per clip, named after the clip (the first is
// the default state), bool parameters, and transitions taken when their conditions hold.
// Transitions switch at once, without blending: the 2D clips here are poses and key frames
// that a cross-fade would only smear.
class AnimatorController : public Asset {
 public:
  static constexpr int kAnyState = -1;
  static constexpr const char* kDefaultLayerName = "Base Layer";

  struct Parameter {
    std::string name;
    bool defaultValue = false;
  };
  struct Condition {
    int parameter = 0;  // index into parameters()
    bool value = true;
  };
  struct Transition {
    int from = kAnyState;  // state index, or any state
    int to = 0;
    std::vector<Condition> conditions;  // all must hold
    // Also waits until the from-state's normalized time reaches this; negative = no wait.
    float exitTime = -1;
  };

  AnimatorController() = default;

  // --- building (loader, tests, generated content) -------------------------------------
  int addState(Ref<AnimationClip> clip);  // returns the state index
  int addBool(std::string name, bool defaultValue = false);
  // States and parameters are given by index; they must exist.
  void addTransition(Transition transition);
  void setLayerName(std::string name) { layerName_ = std::move(name); }

  // --- queries -------------------------------------------------------------------------
  const std::vector<Ref<AnimationClip>>& clips() const { return clips_; }
  size_t stateCount() const { return clips_.size(); }
  // The state's name: its clip's name ("" if the clip is gone).
  std::string stateName(int state) const;
  const AnimationClip* stateClip(int state) const;
  // By short name or by "layer name.state name"; -1 when there is none.
  int findState(std::string_view name) const;
  const std::vector<Parameter>& parameters() const { return parameters_; }
  int findParameter(std::string_view name) const;
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::string& layerName() const { return layerName_; }

  // The first transition that applies to `state` with these parameter values: any-state ones
  // first, then the state's own, each in the order they were added. An any-state transition
  // never leads back into the state already playing (it would restart it every evaluation).
  const Transition* transitionFrom(int state, const std::vector<bool>& values,
                                   float normalizedTime) const;

 private:
  std::vector<Ref<AnimationClip>> clips_;
  std::vector<Parameter> parameters_;
  std::vector<Transition> transitions_;
  std::string layerName_ = kDefaultLayerName;
};

}  // namespace engine
