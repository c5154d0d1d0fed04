#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

// Scene files store these as the numbers given.
enum class AnimatorUpdateMode {
  Normal = 0,          // every frame, game time: frozen at time scale 0
  AnimatePhysics = 1,  // every physics step
  UnscaledTime = 2,    // every frame, real time: runs at time scale 0
};

// Plays an AnimatorController on its object: one state at a time, sampled onto the object and
// its descendants, with the state's animation events called on the object's components.
// The AnimationSystem evaluates it once a frame (after routines, before lateUpdate).
//
// State is not kept over a disable: disabling the animator or deactivating its object clears
// the state and the parameters, and it starts again in the default state. The last pose written
// stays on the objects.
class Animator : public Component {
 public:
  static constexpr std::string_view kTypeName = "Animator";
  static void describe(TypeBuilder<Animator>& t);
  // As play()'s time: keep the time if the state is already playing, else start it from 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  // A copy of a template takes the settings, none of the playing state.
  Animator(const Animator& o) : Component(o), controller(o.controller), updateMode(o.updateMode) {}

  // Fields.
  Ref<AnimatorController> controller;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Switches to the state without a transition, at the animator's next evaluation (until then
  // currentStateName() still gives the old one). `normalizedTime` 0 restarts, 0.5 is halfway;
  // the default keeps the time of a state that is already playing. The name may be the short
  // name or "layer name.state name".
  void play(std::string_view stateName, float normalizedTime = kKeepTime);
  void setBool(std::string_view parameter, bool value);
  bool getBool(std::string_view parameter) const;

  // The state playing ("" without a controller); before the first evaluation, the default state.
  std::string currentStateName() const;
  // Seconds into the state / clip length: 2.5 is halfway through the third loop.
  float normalizedTime() const;
  // Seconds into the state playing (0 before it starts).
  float stateTime() const { return state_ < 0 ? 0.0f : float(time_); }
  // The name of the controller's first clip ("" without one): the state a fresh start plays.
  std::string firstClipName() const;
  bool hasState(std::string_view stateName) const;

  // Back to the default state with default parameters, bindings looked up afresh. Nothing is
  // written until the next evaluation; follow with update(0) to show the first pose.
  void rebind();
  // Evaluates now by `deltaSeconds` (negative counts as 0): transitions, pose, events. Works on
  // a disabled animator too, but not on an inactive object.
  void update(float deltaSeconds);
  // Writes the default state's first pose without calling events; the state starts afresh.
  void resetToFirstPose();

 protected:
  using Component::update;  // the per-frame hook stays; update(float) above is the manual one
  void awake() override;
  void onDisable() override;

 private:
  struct PlayRequest {
    int state = 0;
    float normalizedTime = kKeepTime;
  };

  bool bindController();
  void clearState();
  void enterState(int state, double time);
  // Returns false when the animator stopped during it (a write deactivated the object).
  bool applyPose(const AnimationClip& clip, float clipTime);
  void fireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
  void callEvent(const AnimationClip& clip, const AnimationEvent& event);
  bool stillRunning(unsigned generation) const;
  void reportOnce(const std::string& key, const std::string& line);
  std::string describeSelf() const;
  // The scene object an event hands to a method that takes one; none when it names none.
  Transform* eventObject(const AnimationEvent& event) const;

  Ref<AnimatorController> bound_;  // the controller the state below belongs to
  int state_ = -1;                 // -1: not started
  double time_ = 0;                // seconds in the state; double so long loops do not drift
  bool fresh_ = true;              // entered but not evaluated: the next one includes `time_`
  std::vector<bool> values_;
  std::optional<PlayRequest> pending_;
  // Changes whenever the state is thrown away or replaced, so an evaluation notices that an
  // event receiver did so and stops.
  unsigned generation_ = 0;
  bool evaluating_ = false;
  std::unordered_set<std::string> reported_;
};

}  // namespace engine
