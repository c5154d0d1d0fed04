/*
 * Runs a widget's bound calls in order, finding each method by name in its target's type and
 * handing it the object or text its kind takes; a call that cannot run is skipped and the ones
 * after it still run.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/log.h"

namespace engine {

void runUiCalls(const std::vector<UiCall>& calls, std::string_view what) {
  // Copied: a call may change the list it came from (a handler rebinding the button).
  const std::vector<UiCall> snapshot = calls;
  for (const UiCall& call : snapshot) {
    Component* target = call.target.get();
    // Checked when the call's turn comes, because an earlier call in the same list may have
    // destroyed this target.
    if (!target || target->isBeingDestroyed()) continue;
    // Object methods are looked up first, then text methods, then plain ones.
    if (const auto* withObject = target->typeInfo().objectMethod(call.method)) {
      if (!(*withObject)(*target, call.object.get())) {
        logWarning("ui", "ui: " + target->typeName() + "." + call.method + " needs an object (" +
                             std::string(what) + ")");
      }
      continue;
    }
    if (const auto* withText = target->typeInfo().textMethod(call.method)) {
      if (!call.text) {
        logWarning("ui", "ui: " + target->typeName() + "." + call.method + " needs a string (" +
                             std::string(what) + ")");
        continue;
      }
      (*withText)(*target, *call.text);
      continue;
    }
    const auto* method = target->typeInfo().method(call.method);
    if (!method) {
      logWarning("ui", "ui: " + target->typeName() + " has no method " + call.method + " (" +
                           std::string(what) + ")");
      continue;
    }
    (*method)(*target);
  }
}

}  // namespace engine
