/*
 * Plays the states of a controller on an object: an update chooses the state, advances its time,
 * writes the clip's pose and then fires the events passed. bindController keeps bound_, state_ and
 * values_ in step with the controller now set. play() only stores a request, which the next
 * evaluation takes up. Poses and events can run outside code that disables, rebinds or destroys
 * this animator, so generation_ rises with each clear or state change, and loops stop once their
 * copy no longer matches.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_property_binder.h"
#include "engine/anim/animation_event.h"
#include "engine/anim/animation_system.h"
#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/event_journal.h"

namespace engine {
namespace {

// A very long step over a very short looping clip would otherwise call its receivers thousands
// of times in one frame; only the last cycles of such a step fire their events.
constexpr long long kMaxLoopCyclesPerEvaluation = 16;

// Below this, a rotation's x and y quaternion parts count as zero: the object turns about z
// only, and a z track may own the whole rotation instead of round-tripping euler x and y.
constexpr float kPureZTolerance = 1e-6f;

// Changes only the z angle: an object tilted in x or y has those two angles read back and written
// again.
void setLocalRotationZ(Transform& t, float zDegrees) {
  Quat q = t.localRotation();
  if (std::fabs(q.x) < kPureZTolerance && std::fabs(q.y) < kPureZTolerance) {
    t.setLocalRotation(Quat::euler(0, 0, zDegrees));
    return;
  }
  Vec3 e = t.localEulerAngles();
  t.setLocalEulerAngles({e.x, e.y, zDegrees});
}

std::string inQuotes(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
  fields(t)
      .field("controller", &Animator::controller)
      .field("updateMode", &Animator::updateMode,
             {.tooltip = "0 normal (game time), 1 physics step, 2 unscaled (real time)"});
}

void Animator::awake() {
  world().system<AnimationSystem>().add(*this);
}

// Drops the state, a waiting play() and all values given to setBool, so the animator later starts
// again at state 0 with default parameters. The raised generation_ also ends an evaluation in
// progress when the object itself is still active.
void Animator::onDisable() {
  clearState();
}

// --- control ---------------------------------------------------------------------------

void Animator::play(std::string_view stateName, float normalizedTime) {
  if (isBeingDestroyed() || !gameObject().activeInHierarchy()) {
    logWarning("animator", "animator: " + describeSelf() + " is inactive; play(" +
                               inQuotes(stateName) + ") ignored");
    return;
  }
  // Binding has to come before the request is stored: a changed controller clears pending_, and
  // the state index must belong to bound_.
  if (!bindController()) {
    logWarning("animator", "animator: " + describeSelf() + " has no controller with states; play(" +
                               inQuotes(stateName) + ") ignored");
    return;
  }
  int state = bound_->findState(stateName);
  if (state < 0) {
    logWarning("animator", "animator: " + describeSelf() + " has no state " + inQuotes(stateName));
    return;
  }
  // Replaces an earlier request that is still waiting. A call from an event receiver takes effect
  // at the next update, as the running one has already passed its check of pending_.
  pending_ = PlayRequest{state, normalizedTime};
}

void Animator::setBool(std::string_view parameter, bool value) {
  if (isBeingDestroyed() || !gameObject().activeInHierarchy()) {
    logWarning("animator", "animator: " + describeSelf() + " is inactive; setBool(" +
                               inQuotes(parameter) + ") ignored");
    return;
  }
  // The result is ignored because a controller without states can still have parameters to set.
  bindController();
  int p = bound_ ? bound_->findParameter(parameter) : -1;
  if (p < 0) {
    logWarning("animator",
               "animator: " + describeSelf() + " has no parameter " + inQuotes(parameter));
    return;
  }
  values_[size_t(p)] = value;
}

bool Animator::getBool(std::string_view parameter) const {
  const AnimatorController* c = controller.get();
  int p = c ? c->findParameter(parameter) : -1;
  if (p < 0) {
    logWarning("animator",
               "animator: " + describeSelf() + " has no parameter " + inQuotes(parameter));
    return false;
  }
  // A const query does not bind. After a change of controller, values_ still belongs to the old
  // one until something binds, so the new controller's default answers instead.
  if (c == bound_.get() && size_t(p) < values_.size()) return values_[size_t(p)];
  return c->parameters()[size_t(p)].defaultValue;
}

// bindController clears only when the controller has changed. The explicit clears restart an
// unchanged one too, and let its problems be reported again.
void Animator::rebind() {
  bindController();
  clearState();
  reported_.clear();
}

// Shows the start of state 0 at once, without firing events. Parameters go back to their defaults
// and a waiting play() is dropped.
void Animator::resetToFirstPose() {
  if (isBeingDestroyed() || !gameObject().activeInHierarchy()) return;
  if (!bindController()) return;
  clearState();
  // state_ stays unset, so the next evaluation enters the default state afresh, events at 0
  // included.
  if (const AnimationClip* clip = bound_->stateClip(0)) applyPose(*clip, 0);
}

// --- queries ---------------------------------------------------------------------------

std::string Animator::currentStateName() const {
  const AnimatorController* c = controller.get();
  if (!c) return {};
  // Before a state has been entered the answer is state 0, the one update() enters by default. A
  // waiting play() does not show here.
  if (c == bound_.get() && state_ >= 0) return c->stateName(state_);
  return c->stateName(0);
}

float Animator::normalizedTime() const {
  if (!controller || controller.get() != bound_.get() || state_ < 0) return 0;
  const AnimationClip* clip = bound_->stateClip(state_);
  if (!clip) return 0;
  // A clip without length is a single pose: done once it has been shown.
  if (clip->length() <= 0) return fresh_ ? 0 : 1;
  // Neither wrapped nor capped: 5 s into a 2 s clip gives 2.5, whether the clip loops or has long
  // reached its end.
  return float(time_ / double(clip->length()));
}

std::string Animator::firstClipName() const {
  return controller ? controller->stateName(0) : std::string();
}

bool Animator::hasState(std::string_view stateName) const {
  return controller && controller->findState(stateName) >= 0;
}

// --- evaluation ------------------------------------------------------------------------

void Animator::update(float deltaSeconds) {
  // An event receiver asking for an evaluation from inside one: the running one goes on.
  if (evaluating_) return;
  if (isBeingDestroyed() || !gameObject().activeInHierarchy()) return;
  if (!bindController()) return;
  const AnimatorController& ctl = *bound_;
  double delta = deltaSeconds > 0 ? double(deltaSeconds) : 0;  // also NaN

  evaluating_ = true;
  // The destructor resets the flag on each of the returns below; left set, it would block all
  // later updates.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{evaluating_};

  // At most one state change per evaluation: a play request wins, then entering state 0 when none
  // is set, then a transition. The transition is judged by the time the previous evaluation
  // reached, and the state entered gets the whole of this delta.
  if (pending_) {
    PlayRequest request = *pending_;
    pending_.reset();
    // Asking for the current state with kKeepTime lets it run on. Any other time restarts it, even
    // if it is already playing.
    bool keep = request.state == state_ && request.normalizedTime == kKeepTime;
    if (!keep) {
      const AnimationClip* clip = ctl.stateClip(request.state);
      float start =
          request.normalizedTime == kKeepTime ? 0 : std::max(0.0f, request.normalizedTime);
      // The request is a fraction of the clip: 0.5 of a 4 s clip starts at 2 s. Negative values
      // start at 0.
      enterState(request.state, clip ? double(start) * clip->length() : 0);
    }
  } else if (state_ < 0) {
    enterState(0, 0);
  } else if (const auto* t = ctl.transitionFrom(state_, values_, normalizedTime())) {
    enterState(t->to, 0);
  }

  const AnimationClip* clip = ctl.stateClip(state_);
  // The state stays entered with its time standing still, and the next update still checks its
  // transitions.
  if (!clip) {
    reportOnce("clip:" + std::to_string(state_), "animator: " + describeSelf() +
                                                     ": the clip of state " +
                                                     std::to_string(state_) + " is gone");
    return;
  }
  // Only the first evaluation of a state includes its start time. Later ones begin where the
  // previous one ended, and would otherwise fire an event at that moment twice.
  double from = time_;
  bool includeFrom = fresh_;
  fresh_ = false;
  time_ += delta;
  // Copied after the state change above, since enterState raises generation_ itself.
  unsigned generation = generation_;
  // The pose comes before the events, so receivers see the object as it is at the new time. The
  // extra stillRunning covers changes made while values were written, which applyPose does not
  // check for.
  if (!applyPose(*clip, clip->sampleTime(time_)) || !stillRunning(generation)) return;
  fireEvents(*clip, from, time_, includeFrom);
}

bool Animator::bindController() {
  // bound_ is replaced before clearState runs, because clearState fills values_ from the
  // parameters of bound_. With no controller set, both are null and the result is false.
  if (controller.get() != bound_.get()) {
    bound_ = controller;
    reported_.clear();
    clearState();
  }
  return bound_ && bound_->stateCount() > 0;
}

void Animator::clearState() {
  state_ = -1;
  time_ = 0;
  fresh_ = true;
  pending_.reset();
  values_.clear();
  if (bound_) {
    for (const auto& p : bound_->parameters()) values_.push_back(p.defaultValue);
  }
  // Tells an evaluation or event loop further up the call stack that its state is gone.
  ++generation_;
}

// Parameter values are kept, so flags set before a transition still hold in the new state.
void Animator::enterState(int state, double time) {
  state_ = state;
  time_ = time;
  fresh_ = true;
  ++generation_;
}

// Asked after calls that may run outside code, with the generation copied before them. A false
// answer means the caller must return without touching the pose or events further.
bool Animator::stillRunning(unsigned generation) const {
  return generation == generation_ && !isBeingDestroyed() && gameObject().activeInHierarchy();
}

// Writes the clip's values at clipTime to the objects its tracks name. A track whose object or
// binder is missing is reported once and skipped, and the others still apply. False means that
// switching an object on or off ended this evaluation.
bool Animator::applyPose(const AnimationClip& clip, float clipTime) {
  Transform& root = transform();
  auto targetOf = [&](const AnimationTrack& track) -> Transform* {
    Transform* t = track.path.empty() ? &root : root.find(track.path);
    if (!t) {
      reportOnce("path:" + track.path, "animator: " + describeSelf() + ": clip " +
                                           inQuotes(clip.name()) + " animates " +
                                           inQuotes(track.path) + ", which is not there");
    }
    return t;
  };
  // A missing binder is reported once per binder name, whatever the path. A binder that refuses is
  // reported per path as well, since that can depend on the target.
  auto bind = [&](const AnimationTrack& track, Transform& target, const AnimatedValue& value) {
    const AnimPropertyBinder* binder = AnimPropertyBinders::instance().find(track.binder);
    if (!binder) {
      reportOnce("binder:" + track.binder, "animator: " + describeSelf() + ": clip " +
                                               inQuotes(clip.name()) + " animates " +
                                               inQuotes(track.binder) + ", which nothing can set");
    } else if (!(*binder)(target.gameObject(), value)) {
      reportOnce("bind:" + track.path + "|" + track.binder,
                 "animator: " + describeSelf() + ": cannot set " + inQuotes(track.binder) + " on " +
                     inQuotes(target.gameObject().name()));
    }
  };

  // Active flags last: switching an object on or off runs its callbacks, which may stop this
  // animator, and every other value of the pose is written by then.
  for (const AnimationTrack& track : clip.tracks()) {
    if (track.property == TrackProperty::Active) continue;
    Transform* target = targetOf(track);
    if (!target) continue;
    switch (track.property) {
      case TrackProperty::LocalPosition:
        target->setLocalPosition(std::get<Curve<Vec3>>(track.curve).sample(clipTime));
        break;
      case TrackProperty::LocalRotationZ:
        setLocalRotationZ(*target, std::get<Curve<float>>(track.curve).sample(clipTime));
        break;
      case TrackProperty::LocalScale:
        target->setLocalScale(std::get<Curve<Vec3>>(track.curve).sample(clipTime));
        break;
      case TrackProperty::Sprite: {
        // The string needs a variable that outlives the call, because the binder gets only a view
        // of it.
        std::string path = std::get<Curve<std::string>>(track.curve).sample(clipTime);
        bind(track, *target, std::string_view(path));
        break;
      }
      case TrackProperty::Color:
        bind(track, *target, std::get<Curve<Color>>(track.curve).sample(clipTime));
        break;
      case TrackProperty::Active:
        break;
    }
  }
  unsigned generation = generation_;
  for (const AnimationTrack& track : clip.tracks()) {
    if (track.property != TrackProperty::Active) continue;
    Transform* target = targetOf(track);
    if (!target) continue;
    bool active = std::get<Curve<bool>>(track.curve).sample(clipTime);
    // Only a real change reaches setActive, so a held flag does not switch the object again at
    // each evaluation.
    if (target->gameObject().activeSelf() == active) continue;
    target->gameObject().setActive(active);
    if (!stillRunning(generation)) return false;
  }
  return true;
}

// `from` and `to` are state times that run on across loops, not times inside the clip. The range
// leaves out `from` unless the state is fresh, and always includes `to`.
void Animator::fireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
  const std::vector<AnimationEvent>& events = clip.events();
  if (events.empty()) return;
  unsigned generation = generation_;
  auto inRange = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  double length = clip.length();
  if (!clip.isLooping() || length <= 0) {
    for (size_t i = 0; i < events.size(); ++i) {
      if (!inRange(events[i].time)) continue;
      callEvent(clip, events[i]);
      if (!stillRunning(generation)) return;
    }
    return;
  }
  // Each cycle the step touches is tried, and inRange drops what lies outside. With length 2, from
  // 3 and to 5, cycles 1 and 2 put an event at 0.5 at 2.5 and 4.5, and only 4.5 fires.
  auto last = (long long)std::floor(to / length);
  // A step from 0 to 40 over a 1 s clip gives last = 40 and first = 25, which is 16 cycles; events
  // of the earlier ones are dropped.
  auto first =
      std::max((long long)std::floor(from / length), last - kMaxLoopCyclesPerEvaluation + 1);
  for (long long cycle = first; cycle <= last; ++cycle) {
    for (size_t i = 0; i < events.size(); ++i) {
      if (!inRange(double(cycle) * length + events[i].time)) continue;
      callEvent(clip, events[i]);
      if (!stillRunning(generation)) return;
    }
  }
}

void Animator::callEvent(const AnimationClip& clip, const AnimationEvent& event) {
  GameObject& go = gameObject();
  EventJournal::note(world(), &go, event.function);
  unsigned generation = generation_;
  bool received = false;
  // Disabled components receive it too, as any message by name does. Index loop: a receiver
  // may add components to the object.
  for (size_t i = 0; i < go.components().size(); ++i) {
    Component& c = *go.components()[i];
    if (c.isBeingDestroyed()) continue;
    // Each component gets at most one call: a receiver declared with a parameter comes first, then
    // a method taking an object, then a plain one.
    if (const auto* withParameter =
            AnimationEventMethods::instance().find(c.typeInfo(), event.function)) {
      received = true;
      (*withParameter)(c, event);
    } else if (const auto* withObject = c.typeInfo().objectMethod(event.function)) {
      received = true;
      // eventObject gives null both when the event names no object and when its path finds none;
      // the warning tells the two apart by hasObject.
      if (!(*withObject)(c, eventObject(event))) {
        reportOnce(
            "object:" + event.function + "|" + event.objectPath,
            "animator: animation event " + inQuotes(event.function) + " of clip " +
                inQuotes(clip.name()) + " on " + describeSelf() + " needs an object" +
                (event.hasObject ? ", and " + inQuotes(event.objectPath) + " is not there" : ""));
      }
    } else if (const auto* plain = c.typeInfo().method(event.function)) {
      received = true;
      (*plain)(c);
    } else {
      continue;
    }
    // The receiver may have disabled or destroyed this animator, so the remaining components are
    // left out.
    if (!stillRunning(generation)) return;
  }
  if (!received) {
    logWarning("animator", "animator: animation event " + inQuotes(event.function) + " of clip " +
                               inQuotes(clip.name()) + " on " + describeSelf() +
                               " has no receiver");
  }
}

Transform* Animator::eventObject(const AnimationEvent& event) const {
  if (!event.hasObject) return nullptr;
  std::string_view path = event.objectPath;
  if (!path.starts_with('/')) return path.empty() ? &transform() : transform().find(path);
  path.remove_prefix(1);
  // "/Sofa/SofaSeat" splits into the root "Sofa" and the rest "SofaSeat". For "/Sofa" there is no
  // second slash, and substr with npos takes the whole name.
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (Transform* root : gameObject().world().roots()) {
    if (root->gameObject().name() != rootName || root->gameObject().isBeingDestroyed()) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name, so a failed search below one goes on to the next.
    if (Transform* t = root->find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

// Keeps a problem met at every evaluation from filling the log. Keys are forgotten on rebind() or
// when another controller is bound.
void Animator::reportOnce(const std::string& key, const std::string& line) {
  if (reported_.insert(key).second) logWarning("animator", line);
}

std::string Animator::describeSelf() const {
  return inQuotes(gameObject().name());
}

}  // namespace engine
