#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

// A method bound in a scene to a widget's action ("when pressed, call MainMenu.PolicyBtn"): a
// component and the name of one of its declared methods (see TypeBuilder::method), and for a
// method that takes a scene object, that object; for one that takes a text (a scene's name),
// that text.
struct UiCall {
  Ref<Component> target;
  std::string method;
  Ref<Transform> object;
  std::optional<std::string> text;
};

// Runs each call in order. A call whose target is gone is skipped; one naming a method the
// target does not declare logs "ui: <Type> has no method <name> (<what>)" and is skipped, and
// one whose method takes an object it does not have (none given, or destroyed since) logs
// "ui: <Type>.<name> needs an object (<what>)"; one whose method takes a text it was not given
// logs "ui: <Type>.<name> needs a string (<what>)".
void runUiCalls(const std::vector<UiCall>& calls, std::string_view what);

}  // namespace engine
