#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/anim/animation_event.h"
#include "engine/core/asset.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

template <class V>
struct Keyframe {
  float time = 0;
  V value{};
};

// Keys of one animated value. Numbers, vectors and colours interpolate linearly between keys;
// flags and asset paths hold each key's value until the next key (step). Before the first key
// the first value holds, after the last key the last value.
template <class V>
class Curve {
 public:
  static constexpr bool kInterpolates = !std::is_same_v<V, bool> && !std::is_same_v<V, std::string>;

  Curve() = default;
  // Keys in any order; equal times keep their given order, so two keys at one time make a jump.
  explicit Curve(std::vector<Keyframe<V>> keys);

  const std::vector<Keyframe<V>>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  V sample(float time) const;

 private:
  std::vector<Keyframe<V>> keys_;
};

enum class TrackProperty {
  LocalPosition,
  LocalRotationZ,  // euler z in degrees, interpolated as plain degrees (0 to 360 is a full turn)
  LocalScale,
  Active,
  Sprite,  // asset path, applied through a property binder
  Color,   // applied through a property binder
};

// One animated property of one object, found by its path below the animator's object
// ("" is the animator's own object, "arm/hand" a descendant).
struct AnimationTrack {
  using AnyCurve =
      std::variant<Curve<Vec3>, Curve<float>, Curve<bool>, Curve<std::string>, Curve<Color>>;

  static constexpr const char* kDefaultSpriteBinder = "SpriteRenderer.sprite";
  static constexpr const char* kDefaultColorBinder = "SpriteRenderer.color";

  std::string path;
  TrackProperty property = TrackProperty::LocalPosition;
  std::string binder;  // sprite and colour tracks: the name of the property binder to write through
  AnyCurve curve;

  static AnimationTrack localPosition(std::string path, std::vector<Keyframe<Vec3>> keys);
  static AnimationTrack localRotationZ(std::string path, std::vector<Keyframe<float>> keys);
  static AnimationTrack localScale(std::string path, std::vector<Keyframe<Vec3>> keys);
  static AnimationTrack active(std::string path, std::vector<Keyframe<bool>> keys);
  static AnimationTrack sprite(std::string path, std::vector<Keyframe<std::string>> keys,
                               std::string binder = kDefaultSpriteBinder);
  static AnimationTrack color(std::string path, std::vector<Keyframe<Color>> keys,
                              std::string binder = kDefaultColorBinder);

  float endTime() const;
};

// A named animation: tracks sampled at the clip time, and events called when the clip time
// passes them. A looping clip wraps its time at `length`.
class AnimationClip : public Asset {
 public:
  explicit AnimationClip(std::string name = {}, float length = 0, bool loop = false);

  float length() const { return length_; }
  void setLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }
  bool isLooping() const { return loop_; }
  void setLooping(bool loop) { loop_ = loop; }

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  void addTrack(AnimationTrack track) { tracks_.push_back(std::move(track)); }
  // Sorted by time; events at one time keep the order they were added in.
  const std::vector<AnimationEvent>& events() const { return events_; }
  void addEvent(AnimationEvent event);

  // The time inside the clip reached after `stateTime` seconds of playing.
  float sampleTime(double stateTime) const;

 private:
  float length_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
