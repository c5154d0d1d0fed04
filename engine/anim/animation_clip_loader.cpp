// Animation clip files, e.g. content/anim/door_open.anim.json:
//
//   {
//     "name": "door_open",      optional; else the file name without ".anim.json"
//     "length": 1.0,            seconds; optional, else the time of the last key or event
//     "loop": false,            optional
//     "tracks": [
//       {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]},
//                                                      {"time": 1, "value": [0, 2, 0]}]},
//       {"path": "arm/hand", "property": "rotationZ", "keys": [{"time": 0, "value": 90}]},
//       {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]},
//       {"path": "lamp", "property": "active", "keys": [{"time": 0.5, "value": false}]},
//       {"path": "", "property": "sprite", "keys": [{"time": 0, "value": "sprites/a.png"}]},
//       {"path": "", "property": "color", "binder": "SpriteRenderer.color",
//        "keys": [{"time": 0, "value": "#ffffff"}, {"time": 1, "value": [1, 1, 1, 0]}]}
//     ],
//     "events": [{"time": 0.5, "function": "ChangeLeftHandSorting", "int": 3},
//                {"time": 0.8, "function": "ChangeMyScaleAccordingToWorld", "object": "/Teddy"}]
//   }
//
// "path" is below the animator's object ("" or left out: the object itself). Properties:
// position and scale take [x, y] or [x, y, z] (a missing z is 0 for position, 1 for scale);
// rotationZ takes degrees; active takes true/false and steps; sprite takes an asset path (or
// null for none) and steps; color takes "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a].
// Sprite and colour tracks are written through a property binder, by default
// "SpriteRenderer.sprite" / "SpriteRenderer.color"; "binder" names another. Keys may come in any
// order; two keys at one time make a jump. An event calls the named method on the animator's
// object's components, handing "int", "float" and "string" (all optional) to receivers that
// take a parameter; "object" names the scene object for a receiver that takes one: a path below
// the animator's object ("" for itself), or from the scene's root when it starts with "/".

#include "engine/anim/animation_clip_loader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "engine/io/json_file.h"

namespace engine {
namespace {

using nlohmann::json;

// A clip is key frames and events for one object: tens of kilobytes at the very most.
constexpr size_t kMaxAnimationFileBytes = 1024 * 1024;

bool isFloat(const json& v) {
  float ignored = 0;
  return readFiniteFloat(v, ignored);
}

// Parses with each problem reported once, as "where: what".
class ClipReader {
 public:
  explicit ClipReader(std::string& error) : error_(error) {}

  bool fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where + ": " + what;
    return false;
  }

  bool onlyKeys(const json& object, std::initializer_list<const char*> allowed,
                const std::string& where) {
    for (const auto& item : object.items()) {
      if (std::none_of(allowed.begin(), allowed.end(),
                       [&](const char* k) { return item.key() == k; })) {
        return fail(where, "unknown key \"" + item.key() + "\"");
      }
    }
    return true;
  }

  bool time(const json& j, float& out, const std::string& where) {
    if (!readFiniteFloat(j, out)) return fail(where, "\"time\" must be a number of seconds");
    if (!(out >= 0)) return fail(where, "\"time\" must not be negative");
    return true;
  }

  bool value(const json& j, Vec3& out, float missingZ, const std::string& where) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3 ||
        !std::all_of(j.begin(), j.end(), isFloat)) {
      return fail(where, "\"value\" must be [x, y] or [x, y, z]");
    }
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : missingZ};
    return true;
  }

  bool value(const json& j, float& out, const std::string& where) {
    if (!readFiniteFloat(j, out)) return fail(where, "\"value\" must be a number of degrees");
    return true;
  }

  bool value(const json& j, bool& out, const std::string& where) {
    if (!j.is_boolean()) return fail(where, "\"value\" must be true or false");
    out = j.get<bool>();
    return true;
  }

  bool value(const json& j, std::string& out, const std::string& where) {
    if (j.is_null()) {
      out.clear();
      return true;
    }
    if (!j.is_string()) return fail(where, "\"value\" must be a sprite path or null");
    out = j.get<std::string>();
    return true;
  }

  bool value(const json& j, Color& out, const std::string& where) {
    if (j.is_string()) {
      if (Color::parseHex(j.get_ref<const std::string&>().c_str(), out)) return true;
    } else if (j.is_array() && j.size() >= 3 && j.size() <= 4 &&
               std::all_of(j.begin(), j.end(), isFloat)) {
      out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
             j.size() == 4 ? j[3].get<float>() : 1.0f};
      return true;
    }
    return fail(where, "\"value\" must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
  }

  template <class V, class... Extra>
  bool keys(const json& j, std::vector<Keyframe<V>>& out, const std::string& where,
            Extra... extra) {
    if (!j.is_array() || j.empty()) return fail(where, "\"keys\" must be a non-empty list");
    for (size_t i = 0; i < j.size(); ++i) {
      std::string at = where + ".keys[" + std::to_string(i) + "]";
      const json& k = j[i];
      if (!k.is_object()) return fail(at, "a key must be an object with \"time\" and \"value\"");
      if (!onlyKeys(k, {"time", "value"}, at)) return false;
      if (!k.contains("time") || !k.contains("value")) {
        return fail(at, "a key needs \"time\" and \"value\"");
      }
      Keyframe<V> key;
      if (!time(k["time"], key.time, at) || !value(k["value"], key.value, extra..., at)) {
        return false;
      }
      out.push_back(std::move(key));
    }
    return true;
  }

  bool track(const json& j, AnimationTrack& out, const std::string& where) {
    if (!j.is_object()) return fail(where, "a track must be an object");
    if (!onlyKeys(j, {"path", "property", "binder", "keys"}, where)) return false;
    std::string path;
    if (j.contains("path")) {
      if (!j["path"].is_string()) return fail(where, "\"path\" must be a string");
      path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string()) {
      return fail(where, "a track needs a \"property\" string");
    }
    const std::string& property = j["property"].get_ref<const std::string&>();
    bool bound = property == "sprite" || property == "color";
    if (j.contains("binder") && (!bound || !j["binder"].is_string())) {
      return fail(where, bound ? "\"binder\" must be a string"
                               : "only sprite and color tracks take a \"binder\"");
    }
    if (!j.contains("keys")) return fail(where, "a track needs \"keys\"");
    const json& k = j["keys"];
    if (property == "position" || property == "scale") {
      std::vector<Keyframe<Vec3>> keyframes;
      bool scale = property == "scale";
      if (!keys(k, keyframes, where, scale ? 1.0f : 0.0f)) return false;
      out = scale ? AnimationTrack::localScale(path, std::move(keyframes))
                  : AnimationTrack::localPosition(path, std::move(keyframes));
    } else if (property == "rotationZ") {
      std::vector<Keyframe<float>> keyframes;
      if (!keys(k, keyframes, where)) return false;
      out = AnimationTrack::localRotationZ(path, std::move(keyframes));
    } else if (property == "active") {
      std::vector<Keyframe<bool>> keyframes;
      if (!keys(k, keyframes, where)) return false;
      out = AnimationTrack::active(path, std::move(keyframes));
    } else if (property == "sprite") {
      std::vector<Keyframe<std::string>> keyframes;
      if (!keys(k, keyframes, where)) return false;
      out = AnimationTrack::sprite(path, std::move(keyframes));
    } else if (property == "color") {
      std::vector<Keyframe<Color>> keyframes;
      if (!keys(k, keyframes, where)) return false;
      out = AnimationTrack::color(path, std::move(keyframes));
    } else {
      return fail(where, "unknown property \"" + property +
                             "\" (position, rotationZ, scale, active, sprite, color)");
    }
    if (j.contains("binder")) out.binder = j["binder"].get<std::string>();
    return true;
  }

  bool event(const json& j, AnimationEvent& out, const std::string& where) {
    if (!j.is_object()) return fail(where, "an event must be an object");
    if (!onlyKeys(j, {"time", "function", "int", "float", "string", "object"}, where)) return false;
    if (!j.contains("time") || !time(j["time"], out.time, where)) {
      return fail(where, "an event needs a \"time\"");
    }
    if (!j.contains("function") || !j["function"].is_string() ||
        j["function"].get_ref<const std::string&>().empty()) {
      return fail(where, "an event needs a \"function\" name");
    }
    out.function = j["function"].get<std::string>();
    if (j.contains("int")) {
      if (!j["int"].is_number_integer()) return fail(where, "\"int\" must be a whole number");
      auto v = j["int"].get<int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) return fail(where, "\"int\" is out of 32-bit range");
      out.intParameter = int(v);
    }
    if (j.contains("float")) {
      if (!readFiniteFloat(j["float"], out.floatParameter)) {
        return fail(where, "\"float\" must be a number");
      }
    }
    if (j.contains("string")) {
      if (!j["string"].is_string()) return fail(where, "\"string\" must be a string");
      out.stringParameter = j["string"].get<std::string>();
    }
    if (j.contains("object")) {
      if (!j["object"].is_string()) return fail(where, "\"object\" must be a path (a string)");
      out.objectPath = j["object"].get<std::string>();
      out.hasObject = true;
    }
    return true;
  }

 private:
  std::string& error_;
};

}  // namespace

std::unique_ptr<AnimationClip> parseAnimationClip(const json& data, const std::string& defaultName,
                                                  std::string& error) {
  error.clear();
  ClipReader r(error);
  if (!data.is_object()) return r.fail("clip", "expected a JSON object"), nullptr;
  if (!r.onlyKeys(data, {"name", "length", "loop", "tracks", "events"}, "clip")) return nullptr;

  std::string name = defaultName;
  if (data.contains("name")) {
    if (!data["name"].is_string()) return r.fail("name", "must be a string"), nullptr;
    name = data["name"].get<std::string>();
  }
  if (name.empty()) return r.fail("name", "the clip needs a name"), nullptr;
  auto clip = std::make_unique<AnimationClip>(name);

  if (data.contains("loop")) {
    if (!data["loop"].is_boolean()) return r.fail("loop", "must be true or false"), nullptr;
    clip->setLooping(data["loop"].get<bool>());
  }

  float lastTime = 0;
  if (data.contains("tracks")) {
    const json& tracks = data["tracks"];
    if (!tracks.is_array()) return r.fail("tracks", "must be a list"), nullptr;
    for (size_t i = 0; i < tracks.size(); ++i) {
      AnimationTrack track;
      if (!r.track(tracks[i], track, "tracks[" + std::to_string(i) + "]")) return nullptr;
      lastTime = std::max(lastTime, track.endTime());
      clip->addTrack(std::move(track));
    }
  }
  if (data.contains("events")) {
    const json& events = data["events"];
    if (!events.is_array()) return r.fail("events", "must be a list"), nullptr;
    for (size_t i = 0; i < events.size(); ++i) {
      AnimationEvent e;
      if (!r.event(events[i], e, "events[" + std::to_string(i) + "]")) return nullptr;
      lastTime = std::max(lastTime, e.time);
      clip->addEvent(std::move(e));
    }
  }

  float length = lastTime;
  if (data.contains("length")) {
    const json& l = data["length"];
    if (!readFiniteFloat(l, length) || !(length >= 0)) {
      return r.fail("length", "must be a number of seconds, not negative"), nullptr;
    }
    for (const AnimationEvent& e : clip->events()) {
      // It would never fire.
      if (e.time > length) {
        std::ostringstream what;
        what << "\"" << e.function << "\" at " << e.time << " s is after the end of the clip";
        return r.fail("events", what.str()), nullptr;
      }
    }
  }
  clip->setLength(length);
  return clip;
}

bool readAnimationJsonFile(const std::filesystem::path& file, json& out, std::string& error) {
  return readJsonFile(file, kMaxAnimationFileBytes, out, error);
}

std::string animationFileStem(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  for (std::string_view suffix : {".anim.json", ".controller.json", ".json"}) {
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      return name.substr(0, name.size() - suffix.size());
    }
  }
  return name;
}

std::unique_ptr<AnimationClip> loadAnimationClipFile(const std::filesystem::path& file,
                                                     const std::string& displayPath,
                                                     std::string& error) {
  json data;
  std::string problem;
  if (!readAnimationJsonFile(file, data, problem)) {
    error = displayPath + ": " + problem;
    return nullptr;
  }
  auto clip = parseAnimationClip(data, animationFileStem(displayPath), problem);
  if (!clip) {
    error = displayPath + ": " + problem;
    return nullptr;
  }
  clip->setIdentity(displayPath, clip->name());
  return clip;
}

}  // namespace engine
