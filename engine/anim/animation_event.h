#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/type_info.h"

namespace engine {

class Component;

// A call an animation makes at a moment of its clip: the method named `function` on every
// component of the animator's object that has it. The parameters are handed to receivers that
// take one; receivers without a parameter ignore them.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string function;
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
  // The scene object handed to a method that takes one (TypeBuilder::method with a Transform&):
  // a path below the animator's object ("" is the object itself), or from the scene's root when
  // it starts with "/" ("/Sofa/SofaSeat").
  std::string objectPath;
  bool hasObject = false;
};

using AnimationEventReceiver = std::function<void(Component&, const AnimationEvent&)>;

// Methods that take one parameter from an animation event, per component type. The type
// registry's by-name methods take none, so one-parameter receivers are declared here instead.
// A type declares its own (declarations are not inherited from a base type's describe()).
class AnimationEventMethods {
 public:
  static AnimationEventMethods& instance();

  void add(const TypeInfo& type, const std::string& name, AnimationEventReceiver receiver);
  const AnimationEventReceiver* find(const TypeInfo& type, std::string_view name) const;

 private:
  std::unordered_map<const TypeInfo*, std::unordered_map<std::string, AnimationEventReceiver>>
      byType_;
};

// Declares, inside a component type's describe(), a method an animation event may call with
// the event's int, float or string parameter, or with the whole event:
//   animationEventMethod(t, "ChangeLeftHandSorting", &CharacterManager::ChangeLeftHandSorting);
template <class T>
void animationEventMethod(TypeBuilder<T>& t, const std::string& name, void (T::*m)(int)) {
  AnimationEventMethods::instance().add(t.info(), name, [m](Component& c, const AnimationEvent& e) {
    (static_cast<T&>(c).*m)(e.intParameter);
  });
}
template <class T>
void animationEventMethod(TypeBuilder<T>& t, const std::string& name, void (T::*m)(float)) {
  AnimationEventMethods::instance().add(t.info(), name, [m](Component& c, const AnimationEvent& e) {
    (static_cast<T&>(c).*m)(e.floatParameter);
  });
}
template <class T>
void animationEventMethod(TypeBuilder<T>& t, const std::string& name,
                          void (T::*m)(const std::string&)) {
  AnimationEventMethods::instance().add(t.info(), name, [m](Component& c, const AnimationEvent& e) {
    (static_cast<T&>(c).*m)(e.stringParameter);
  });
}
template <class T>
void animationEventMethod(TypeBuilder<T>& t, const std::string& name,
                          void (T::*m)(const AnimationEvent&)) {
  AnimationEventMethods::instance().add(
      t.info(), name, [m](Component& c, const AnimationEvent& e) { (static_cast<T&>(c).*m)(e); });
}

}  // namespace engine
