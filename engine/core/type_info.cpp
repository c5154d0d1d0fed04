/*
 * Looks up component types and their callable methods by name. Types enter the registry through
 * TypeRegistry::add(), and a lookup that finds nothing returns null, so callers must check the
 * result before using it.
 */
#include "engine/core/type_info.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

const std::function<void(Component&)>* TypeInfo::method(std::string_view methodName) const {
  auto it = methods.find(std::string(methodName));
  return it == methods.end() ? nullptr : &it->second;
}

const TypeInfo::ObjectMethod* TypeInfo::objectMethod(std::string_view methodName) const {
  auto it = objectMethods.find(std::string(methodName));
  return it == objectMethods.end() ? nullptr : &it->second;
}

const TypeInfo::TextMethod* TypeInfo::textMethod(std::string_view methodName) const {
  auto it = textMethods.find(std::string(methodName));
  return it == textMethods.end() ? nullptr : &it->second;
}

// A null object fails each cast and so gives null.
Transform* transformOf(Object* object) {
  if (auto* t = dynamic_cast<Transform*>(object)) return t;
  if (auto* go = dynamic_cast<GameObject*>(object)) return &go->transform();
  if (auto* c = dynamic_cast<Component*>(object)) return &c->transform();
  return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
  // Built on the first call, so a type registered during static initialisation finds it ready.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

void TypeRegistry::add(const TypeInfo* info) {
  // The first type registered under a name keeps it; a later one is left out of both containers,
  // so ordered_ holds no repeated names.
  if (byName_.emplace(info->name, info).second) ordered_.push_back(info);
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  return ordered_;
}

std::string demangledName(const std::type_info& t) {
  int status = 0;
  // The returned buffer is malloc'd, hence the free below. If demangling fails, the raw type name
  // is used.
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : t.name();
  std::free(d);
  // Scene files name types without their namespace.
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

}  // namespace engine
