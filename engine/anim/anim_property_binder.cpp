/*
 * Keeps one process-wide table from property name to the function that writes that property,
 * handing out pointers to its entries.
 */
#include "engine/anim/anim_property_binder.h"

namespace engine {

AnimPropertyBinders& AnimPropertyBinders::instance() {
  static AnimPropertyBinders binders;
  return binders;
}

void AnimPropertyBinders::add(const std::string& property, AnimPropertyBinder binder) {
  // A second binder for the same property replaces the first.
  binders_[property] = std::move(binder);
}

void AnimPropertyBinders::remove(const std::string& property) {
  binders_.erase(property);
}

const AnimPropertyBinder* AnimPropertyBinders::find(std::string_view property) const {
  auto it = binders_.find(property);
  return it == binders_.end() ? nullptr : &it->second;
}

}  // namespace engine
