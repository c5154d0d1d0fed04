/*
 * Evaluates keyed curves and maps playing time to clip time. A curve sorts its keys once, on
 * construction, and the binary search in sample() relies on that order. Each track factory pairs a
 * property with the curve type that the animator later takes out of the variant with std::get,
 * which throws on any other type. Events are kept in time order as they are added, and sampleTime
 * turns a growing state time into the time at which the curves are sampled.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

float mix(float a, float b, float t) {
  return lerpUnclamped(a, b, t);
}
Vec3 mix(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * t;
}
Color mix(const Color& a, const Color& b, float t) {
  return a + (b - a) * t;
}

}  // namespace

template <class V>
Curve<V>::Curve(std::vector<Keyframe<V>> keys) : keys_(std::move(keys)) {
  // Stability makes jumps work: keys (1, A) and (1, B) stay in that order, so the ramp before 1
  // ends at A and B holds from 1 on.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
}

template <class V>
V Curve<V>::sample(float time) const {
  if (keys_.empty()) return V{};
  // The last key at or before `time`; at a jump (two keys at one time) that is the later key.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe<V>& k) { return t < k.time; });
  // Also guards std::prev below, which must not step back from begin().
  if (next == keys_.begin()) return keys_.front().value;
  auto at = std::prev(next);
  if constexpr (kInterpolates) {
    if (next != keys_.end()) {
      // The divisor is above zero, since next->time > time >= at->time. Keys at 1 and 3 sampled at
      // 1.5 give u = 0.25.
      float u = (time - at->time) / (next->time - at->time);
      return mix(at->value, next->value, u);
    }
  }
  return at->value;
}

// The member bodies are in this file, so each curve type of AnimationTrack::AnyCurve has to be
// instantiated here to link.
template class Curve<Vec3>;
template class Curve<float>;
template class Curve<bool>;
template class Curve<std::string>;
template class Curve<Color>;

AnimationTrack AnimationTrack::localPosition(std::string path, std::vector<Keyframe<Vec3>> keys) {
  return {std::move(path), TrackProperty::LocalPosition, {}, Curve<Vec3>(std::move(keys))};
}

AnimationTrack AnimationTrack::localRotationZ(std::string path, std::vector<Keyframe<float>> keys) {
  return {std::move(path), TrackProperty::LocalRotationZ, {}, Curve<float>(std::move(keys))};
}

AnimationTrack AnimationTrack::localScale(std::string path, std::vector<Keyframe<Vec3>> keys) {
  return {std::move(path), TrackProperty::LocalScale, {}, Curve<Vec3>(std::move(keys))};
}

AnimationTrack AnimationTrack::active(std::string path, std::vector<Keyframe<bool>> keys) {
  return {std::move(path), TrackProperty::Active, {}, Curve<bool>(std::move(keys))};
}

AnimationTrack AnimationTrack::sprite(std::string path, std::vector<Keyframe<std::string>> keys,
                                      std::string binder) {
  return {std::move(path), TrackProperty::Sprite, std::move(binder),
          Curve<std::string>(std::move(keys))};
}

AnimationTrack AnimationTrack::color(std::string path, std::vector<Keyframe<Color>> keys,
                                     std::string binder) {
  return {std::move(path), TrackProperty::Color, std::move(binder), Curve<Color>(std::move(keys))};
}

float AnimationTrack::endTime() const {
  return std::visit([](const auto& c) { return c.endTime(); }, curve);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : length_(length < 0 ? 0 : length), loop_(loop) {
  setIdentity({}, std::move(name));
}

void AnimationClip::addEvent(AnimationEvent event) {
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

float AnimationClip::sampleTime(double stateTime) const {
  if (length_ <= 0 || stateTime <= 0) return 0;
  if (!loop_) return float(std::min(stateTime, double(length_)));
  // With length 2, a state time of 5 gives 5 - 2 * 2 = 1. An exact multiple such as 4 gives 0, the
  // first pose rather than the last.
  return float(stateTime - std::floor(stateTime / length_) * length_);
}

}  // namespace engine
