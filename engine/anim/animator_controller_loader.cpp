// Animator controller files, e.g. content/anim/boat.controller.json:
//
//   {
//     "clips": ["anim/boat_idle.anim.json", "anim/boat_ride.anim.json"],
//     "parameters": [{"name": "IsStarted", "default": false}],
//     "transitions": [
//       {"from": "boat_idle", "to": "boat_ride",
//        "conditions": [{"parameter": "IsStarted", "value": true}]},
//       {"from": "boat_ride", "to": "boat_idle", "exitTime": 1},
//       {"to": "boat_idle", "conditions": [{"parameter": "IsStarted", "value": false}]}
//     ],
//     "layer": "Base Layer"
//   }
//
// One state per clip, named after the clip; the first is the default state. A transition
// without "from" leaves any state. It is taken when all its conditions hold and, with an
// "exitTime", once the from-state has played that many times its length (1 = to the end).
// Only "clips" is required. A transition needs a condition or an exit time: one with neither
// would be taken at every evaluation.

#include "engine/anim/animator_controller_loader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/io/json_file.h"

namespace engine {
namespace {

using nlohmann::json;

// Makes a misspelt optional key an error; otherwise it would be ignored and the default would
// apply unnoticed. The callers check that the value is an object first, and `where` leads the
// message, as in: transitions[2]: unknown key "form".
bool onlyKeys(const json& object, std::initializer_list<const char*> allowed,
              const std::string& where, std::string& error) {
  for (const auto& item : object.items()) {
    if (std::none_of(allowed.begin(), allowed.end(),
                     [&](const char* k) { return item.key() == k; })) {
      error = where + ": unknown key \"" + item.key() + "\"";
      return false;
    }
  }
  return true;
}

bool readParameters(const json& list, AnimatorController& c, std::string& error) {
  // The comma expression assigns the message and then yields false, so a failure sets `error` and
  // returns in one statement. The other readers here use the same form.
  if (!list.is_array()) return error = "parameters: must be a list", false;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string at = "parameters[" + std::to_string(i) + "]";
    const json& p = list[i];
    if (!p.is_object()) return error = at + ": must be an object", false;
    if (!onlyKeys(p, {"name", "default"}, at, error)) return false;
    if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty()) {
      return error = at + ": needs a \"name\"", false;
    }
    std::string name = p["name"].get<std::string>();
    // Caught before addBool(), which would hand back the first parameter's index and drop the
    // second default value.
    if (c.findParameter(name) >= 0)
      return error = at + ": \"" + name + "\" is declared twice", false;
    bool value = false;
    if (p.contains("default")) {
      if (!p["default"].is_boolean())
        return error = at + ": \"default\" must be true or false", false;
      value = p["default"].get<bool>();
    }
    c.addBool(std::move(name), value);
  }
  return true;
}

// Resolves a state name to its index through findState(), so "Base Layer.boat_idle" works as well
// as "boat_idle".
bool readState(const json& j, const AnimatorController& c, const std::string& at, const char* key,
               int& out, std::string& error) {
  if (!j.is_string()) return error = at + ": \"" + key + "\" must be a state name", false;
  out = c.findState(j.get<std::string>());
  // This check matters most for "from": a failed lookup leaves -1 in `out`, the same value as
  // kAnyState, so an unknown name let through would become a transition out of any state.
  if (out < 0) return error = at + ": no state \"" + j.get<std::string>() + "\"", false;
  return true;
}

// Needs the states and parameters to be in `c` already, since names are turned into indices here.
// On failure the transitions read so far stay in `c`; the caller then discards the whole
// controller.
bool readTransitions(const json& list, AnimatorController& c, std::string& error) {
  if (!list.is_array()) return error = "transitions: must be a list", false;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string at = "transitions[" + std::to_string(i) + "]";
    const json& t = list[i];
    if (!t.is_object()) return error = at + ": must be an object", false;
    if (!onlyKeys(t, {"from", "to", "conditions", "exitTime"}, at, error)) return false;
    AnimatorController::Transition transition;
    // Without "from", the field keeps its initial kAnyState.
    if (t.contains("from") && !readState(t["from"], c, at, "from", transition.from, error)) {
      return false;
    }
    if (!t.contains("to")) return error = at + ": needs a \"to\" state", false;
    if (!readState(t["to"], c, at, "to", transition.to, error)) return false;
    if (t.contains("exitTime")) {
      // A negative number is refused because the controller takes a negative exitTime to mean no
      // wait. Writing the test as !(x >= 0) would turn down NaN as well.
      if (!readFiniteFloat(t["exitTime"], transition.exitTime) || !(transition.exitTime >= 0)) {
        return error = at + ": \"exitTime\" must be a number, not negative", false;
      }
    }
    if (t.contains("conditions")) {
      const json& conditions = t["conditions"];
      if (!conditions.is_array()) return error = at + ": \"conditions\" must be a list", false;
      for (size_t k = 0; k < conditions.size(); ++k) {
        std::string cat = at + ".conditions[" + std::to_string(k) + "]";
        const json& cond = conditions[k];
        if (!cond.is_object()) return error = cat + ": must be an object", false;
        if (!onlyKeys(cond, {"parameter", "value"}, cat, error)) return false;
        if (!cond.contains("parameter") || !cond["parameter"].is_string()) {
          return error = cat + ": needs a \"parameter\" name", false;
        }
        int p = c.findParameter(cond["parameter"].get<std::string>());
        if (p < 0) {
          return error = cat + ": no parameter \"" + cond["parameter"].get<std::string>() + "\"",
                 false;
        }
        if (!cond.contains("value") || !cond["value"].is_boolean()) {
          return error = cat + ": needs a \"value\" of true or false", false;
        }
        // If IsStarted is the first parameter declared, {"parameter": "IsStarted", "value": true}
        // is stored as {0, true}; evaluation then compares by index and needs no name lookup.
        transition.conditions.push_back({p, cond["value"].get<bool>()});
      }
    }
    // exitTime is below 0 here only when the key was absent, as a negative number has already been
    // refused.
    if (transition.conditions.empty() && transition.exitTime < 0) {
      return error = at + ": needs a condition or an exit time", false;
    }
    c.addTransition(std::move(transition));
  }
  return true;
}

}  // namespace

// Reads the sections in the order they depend on each other, whatever their order in the JSON:
// layer, clips, parameters, transitions. The controller is owned locally until the end, so an
// early return frees the half-built one and the caller sees only null and the message.
std::unique_ptr<AnimatorController> parseAnimatorController(const json& data,
                                                            const ClipLookup& clips,
                                                            std::string& error) {
  error.clear();
  if (!data.is_object()) return error = "controller: expected a JSON object", nullptr;
  if (!onlyKeys(data, {"clips", "parameters", "transitions", "layer"}, "controller", error)) {
    return nullptr;
  }
  auto c = std::make_unique<AnimatorController>();
  if (data.contains("layer")) {
    if (!data["layer"].is_string()) return error = "layer: must be a string", nullptr;
    // Set before any state lookup, because findState() strips this prefix. With the layer "Main",
    // a transition may name "Main.boat_idle", and "Base Layer.boat_idle" no longer resolves to
    // that state.
    c->setLayerName(data["layer"].get<std::string>());
  }
  // An empty list is refused too, since the first clip supplies the default state.
  if (!data.contains("clips") || !data["clips"].is_array() || data["clips"].empty()) {
    return error = "clips: needs a non-empty list of clip paths", nullptr;
  }
  const json& list = data["clips"];
  for (size_t i = 0; i < list.size(); ++i) {
    std::string at = "clips[" + std::to_string(i) + "]";
    if (!list[i].is_string()) return error = at + ": must be a clip path", nullptr;
    // The lookup writes its reason here rather than into `error`, so that the position can be put
    // in front, as in "clips[1]: " followed by the reason.
    std::string problem;
    AnimationClip* clip = clips(list[i].get<std::string>(), problem);
    if (!clip) return error = at + ": " + problem, nullptr;
    // Compares clip names, not paths: two different files can carry the same name, and findState()
    // returns the first match, so the second state could not be reached by name. Listing one clip
    // twice fails here as well.
    if (c->findState(clip->name()) >= 0) {
      return error = at + ": a second clip named \"" + clip->name() + "\"", nullptr;
    }
    // The position in the list becomes the state index: in the example at the top, boat_idle is 0
    // and boat_ride is 1.
    c->addState(Ref<AnimationClip>(clip));
  }
  if (data.contains("parameters") && !readParameters(data["parameters"], *c, error)) {
    return nullptr;
  }
  if (data.contains("transitions") && !readTransitions(data["transitions"], *c, error)) {
    return nullptr;
  }
  return c;
}

}  // namespace engine
