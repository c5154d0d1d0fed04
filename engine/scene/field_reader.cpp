/*
 * Reads a field by trial: the field's codec calls back into resolveObject() or resolveAsset() for
 * each reference, and error() notes what it refuses. When the refused object was a guess among
 * several components, read() advances that guess and runs the whole field again. Call numbers tie
 * a reference to its guess, so a codec must resolve its references in the same order on each
 * attempt.
 */
#include "engine/scene/field_reader.h"

#include <nlohmann/json.hpp>

#include <typeindex>

#include "engine/core/asset_store.h"
#include "engine/core/game_object.h"

namespace engine::scene_build {

void FieldReader::read(const FieldInfo& field, Component& component, const nlohmann::json& value,
                       const Place& place) {
  // Guesses are cleared once per field and survive the retries, while the state below starts
  // afresh on each attempt.
  picks_.clear();
  for (;;) {
    calls_ = 0;
    handed_ = {};
    mismatch_ = false;
    firstError_.reset();
    // A failed read leaves the member untouched, so reading again is safe.
    if (field.read(component, value, *this)) return;
    // With three components and the second one fitting, pick 0 is refused, 0 + 1 < 3 holds, and
    // the retry hands out pick 1. Cutting the list after this call restarts later references at
    // their first component. Once the last candidate is refused, the read fails.
    if (mismatch_ && handed_.candidates > 0 && picks_[handed_.call] + 1 < handed_.candidates) {
      ++picks_[handed_.call];
      picks_.resize(handed_.call + 1);
      continue;
    }
    std::string message = mismatch_ ? mismatchMessage() : firstError_.value_or("cannot be read");
    document_.fail(place, message);
  }
}

std::string FieldReader::mismatchMessage() const {
  std::string wanted = demangledName(*handed_.wanted);
  if (handed_.candidates > 0) return handed_.described + " has no component of type " + wanted;
  return handed_.described + " is not a " + wanted;
}

Object* FieldReader::resolveObject(const nlohmann::json& value, const std::type_info& wanted) {
  // Cleared first, so an error raised while resolving is not mistaken for the codec refusing the
  // previous reference.
  handed_.awaitingCheck = false;
  size_t call = calls_++;
  Target target;
  std::string problem;
  if (!document_.target(value, target, problem)) {
    error(problem);
    return nullptr;
  }
  GameObject* object = target.component ? &target.component->gameObject() : target.object;
  // An object and its transform are exact answers, so they return without awaiting a check.
  if (wanted == typeid(GameObject)) return object;
  if (wanted == typeid(Transform)) return &object->transform();

  // Zero candidates marks a reference with no alternative: a named component or an asset that is
  // refused fails at once.
  handed_ = {false, call, 0, target.described, &wanted};
  if (target.component) {
    handed_.awaitingCheck = true;
    return target.component;
  }
  if (target.componentChoice) {
    if (!target.componentChoice->is_string()) {
      error("expected the \"component\" to be a type name or a component id");
      return nullptr;
    }
    const std::string choice = target.componentChoice->get<std::string>();
    Component* chosen = document_.chosenComponent(*object, choice);
    if (!chosen)
      error(target.described + " has no component \"" + choice + "\"");
    else
      handed_.awaitingCheck = true;
    return chosen;
  }
  std::vector<Component*> candidates;
  for (const auto& c : object->components()) {
    if (!c->isBeingDestroyed()) candidates.push_back(c.get());
  }
  if (candidates.empty()) {
    error(target.described + " has no component of type " + demangledName(wanted));
    return nullptr;
  }
  // A reference reached for the first time starts at pick 0; earlier picks are kept.
  if (picks_.size() <= call) picks_.resize(call + 1, 0);
  handed_.candidates = candidates.size();
  handed_.awaitingCheck = true;
  return candidates[picks_[call]];
}

Object* FieldReader::resolveAsset(const nlohmann::json& value, const std::type_info& wanted) {
  handed_.awaitingCheck = false;
  ++calls_;
  std::string problem;
  Asset* asset = AssetStore::instance().load(std::type_index(wanted), value, problem);
  if (!asset) {
    const nlohmann::json* path = value.is_string()                             ? &value
                                 : value.is_object() && value.contains("path") ? &value["path"]
                                                                               : nullptr;
    if (path && path->is_string()) {
      error("missing asset \"" + path->get<std::string>() + "\" (" + problem + ")");
    } else {
      error(problem);
    }
    return nullptr;
  }
  document_.noteAssetDescription(*asset, value);
  handed_ = {true, calls_ - 1, 0, "asset \"" + value.dump() + "\"", &wanted};
  return asset;
}

void FieldReader::error(const std::string& message) {
  // An error while a check is pending means the codec refused what it was just handed; otherwise
  // it is an ordinary error.
  if (handed_.awaitingCheck) mismatch_ = true;
  handed_.awaitingCheck = false;
  if (!firstError_) firstError_ = message;
}

}  // namespace engine::scene_build
