#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/math/color.h"

namespace engine {

class GameObject;

// The value a bound track writes: an asset path for sprite tracks (empty for none), a colour for
// colour tracks. The path is valid only during the call.
using AnimatedValue = std::variant<std::string_view, Color>;

// Writes one animated value onto a component of the target object. Returns false when it cannot
// (the object lacks the component, the asset is missing); the animator then reports it once.
using AnimPropertyBinder = std::function<bool(GameObject& target, const AnimatedValue& value)>;

// Binders by property name ("SpriteRenderer.sprite", "SpriteRenderer.color"). They let clips
// animate components this module knows nothing about; the modules owning those components
// register them at start-up.
class AnimPropertyBinders {
 public:
  static AnimPropertyBinders& instance();

  void add(const std::string& property, AnimPropertyBinder binder);
  void remove(const std::string& property);
  const AnimPropertyBinder* find(std::string_view property) const;

 private:
  // Looked up by string_view on every bound track of every evaluation, so the map takes views
  // without building a string for each lookup.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, AnimPropertyBinder, NameHash, std::equal_to<>> binders_;
};

}  // namespace engine
