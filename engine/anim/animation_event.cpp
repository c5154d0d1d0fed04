/*
 * Keeps one process-wide table of event receivers, keyed by a component's exact type and then by
 * method name. Adding a name again for the same type replaces its receiver; an unknown type or
 * name gives null.
 */
#include "engine/anim/animation_event.h"

namespace engine {

AnimationEventMethods& AnimationEventMethods::instance() {
  static AnimationEventMethods methods;
  return methods;
}

void AnimationEventMethods::add(const TypeInfo& type, const std::string& name,
                                AnimationEventReceiver receiver) {
  byType_[&type][name] = std::move(receiver);
}

const AnimationEventReceiver* AnimationEventMethods::find(const TypeInfo& type,
                                                          std::string_view name) const {
  auto t = byType_.find(&type);
  if (t == byType_.end()) return nullptr;
  auto m = t->second.find(std::string(name));
  return m == t->second.end() ? nullptr : &m->second;
}

}  // namespace engine
