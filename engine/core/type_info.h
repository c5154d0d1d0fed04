#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Object;
class Transform;
struct FieldInfo;

// The per-frame hooks of a component type that the world calls on every component of it; a type
// that overrides none of them is never visited in the frame's loops.
enum ComponentHook : uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kEveryHook = 7,
};

// The scene object an Object stands for: a game object's or a component's transform, or the
// transform itself; none for anything else (an asset, none).
Transform* transformOf(Object* object);

// What the engine knows about a component type: its name, execution order, how to make and copy
// one, and the methods that can be called by name (delayed calls, animation events).
struct TypeInfo {
  std::string name;
  int executionOrder = 0;  // lower runs earlier within each frame phase
  std::function<std::unique_ptr<Component>()> create;
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
  std::unordered_map<std::string, std::function<void(Component&)>> methods;
  // Methods that take one scene object, called by name with the object a UI call or an
  // animation event names. False when the argument is not a scene object.
  using ObjectMethod = std::function<bool(Component&, Object*)>;
  std::unordered_map<std::string, ObjectMethod> objectMethods;
  // Methods that take one text, such as a scene name given to a button's call.
  using TextMethod = std::function<void(Component&, const std::string&)>;
  std::unordered_map<std::string, TextMethod> textMethods;
  std::vector<std::shared_ptr<const FieldInfo>> fields;  // in declaration order
  // Types that must sit on the same object; adding this type adds them first.
  std::vector<const TypeInfo*> required;
  bool (*isInstance)(const Component&) = nullptr;  // the component is of this type or derived
  uint8_t hooks = kEveryHook;  // ComponentHook bits of the hooks the type overrides

  const std::function<void(Component&)>* method(std::string_view methodName) const;
  const ObjectMethod* objectMethod(std::string_view methodName) const;
  const TextMethod* textMethod(std::string_view methodName) const;
};

// Types registered by name, so scenes can name them.
class TypeRegistry {
 public:
  static TypeRegistry& instance();
  const TypeInfo* find(std::string_view name) const;
  void add(const TypeInfo* info);
  std::vector<const TypeInfo*> all() const;

 private:
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::vector<const TypeInfo*> ordered_;
};

// Handed to a component type's static describe() to declare what it offers.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& executionOrder(int order) {
    info_.executionOrder = order;
    return *this;
  }
  // Adding T to an object also adds R (before T) unless the object already has one.
  template <class R>
  TypeBuilder& requireComponent();
  TypeBuilder& method(const std::string& methodName, void (T::*m)()) {
    info_.methods[methodName] = [m](Component& c) { (static_cast<T&>(c).*m)(); };
    return *this;
  }
  TypeBuilder& method(const std::string& methodName, void (T::*m)(Transform&)) {
    info_.objectMethods[methodName] = [m](Component& c, Object* argument) {
      Transform* t = transformOf(argument);
      if (t) (static_cast<T&>(c).*m)(*t);
      return t != nullptr;
    };
    return *this;
  }
  TypeBuilder& method(const std::string& methodName, void (T::*m)(const std::string&)) {
    info_.textMethods[methodName] = [m](Component& c, const std::string& text) {
      (static_cast<T&>(c).*m)(text);
    };
    return *this;
  }
  // Takes over the base type's methods, fields and execution order; call it first.
  template <class B>
  TypeBuilder& inherits();
  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

std::string demangledName(const std::type_info& t);

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
  T::describe(b);
};
template <class T>
concept Named = requires {
  T::kTypeName;
};

// Which per-frame hooks T overrides, told by the class that declares each one: a hook whose
// nearest declaration is Component's own is the empty default. Naming the hooks from a class
// derived from T is what makes their protected declarations visible; a hook that stays hidden
// (declared private) counts as overridden, so it is always called.
template <class T>
struct HookProbe : T {
  template <class Declared>
  static constexpr bool overridden() {
    return !std::is_same_v<Declared, void (Component::*)()>;
  }
  static constexpr uint8_t hooks() {
    uint8_t h = 0;
    if constexpr (requires { &HookProbe::fixedUpdate; }) {
      if (overridden<decltype(&HookProbe::fixedUpdate)>()) h |= kFixedUpdateHook;
    } else {
      h |= kFixedUpdateHook;
    }
    if constexpr (requires { &HookProbe::update; }) {
      if (overridden<decltype(&HookProbe::update)>()) h |= kUpdateHook;
    } else {
      h |= kUpdateHook;
    }
    if constexpr (requires { &HookProbe::lateUpdate; }) {
      if (overridden<decltype(&HookProbe::lateUpdate)>()) h |= kLateUpdateHook;
    } else {
      h |= kLateUpdateHook;
    }
    return h;
  }
};

template <class T>
constexpr uint8_t hooksOf() {
  if constexpr (std::is_final_v<T>) {
    return kEveryHook;
  } else {
    return HookProbe<T>::hooks();
  }
}

// The type's info, built and registered on first use. A type may declare
//   static constexpr std::string_view kTypeName = "ItemMover";
//   static void describe(TypeBuilder<ItemMover>& t);
template <class T>
const TypeInfo& typeInfoOf() {
  static const TypeInfo* info = [] {
    auto* ti = new TypeInfo();  // lives for the whole program, like the type itself
    if constexpr (Named<T>)
      ti->name = std::string(T::kTypeName);
    else
      ti->name = demangledName(typeid(T));
    if constexpr (std::is_default_constructible_v<T>) {
      ti->create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (std::is_copy_constructible_v<T>) {
      ti->clone = [](const Component& c) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
      };
    }
    ti->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    ti->hooks = hooksOf<T>();
    if constexpr (Describable<T>) {
      TypeBuilder<T> b(*ti);
      T::describe(b);
    }
    TypeRegistry::instance().add(ti);
    return ti;
  }();
  return *info;
}

template <class T>
template <class R>
TypeBuilder<T>& TypeBuilder<T>::requireComponent() {
  info_.required.push_back(&typeInfoOf<R>());
  return *this;
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::inherits() {
  static_assert(std::is_base_of_v<B, T>);
  const TypeInfo& base = typeInfoOf<B>();
  for (const auto& [n, fn] : base.methods) info_.methods.emplace(n, fn);
  for (const auto& [n, fn] : base.objectMethods) info_.objectMethods.emplace(n, fn);
  for (const auto& [n, fn] : base.textMethods) info_.textMethods.emplace(n, fn);
  info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
  info_.executionOrder = base.executionOrder;
  info_.required.insert(info_.required.end(), base.required.begin(), base.required.end());
  return *this;
}

}  // namespace engine
