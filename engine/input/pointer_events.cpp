#include "engine/input/pointer_events.h"

#include <vector>

#include "engine/input/input.h"

namespace engine {

void PointerEvents::dispatch() {
  // Keyed on the input's frame, so events fed and dispatched before a step are not sent twice.
  const Input& input = world_.system<Input>();
  const long frame = input.frame();
  if (frame == dispatchedFrame_) return;
  dispatchedFrame_ = frame;
  auto send = [this](void (Component::*hook)()) {
    if (GameObject* go = pressed_.get()) sendPointerEvent(*go, hook);
  };
  if (input.pointerDown()) {
    pressed_ = picker_ ? picker_(input.pointerPosition()) : nullptr;
    pressActive_ = true;
    send(&Component::onPointerDown);
    return;  // dragging starts with the next frame
  }
  if (!pressActive_) return;
  if (input.pointerHeld()) {
    send(&Component::onPointerDrag);
    return;
  }
  // Released this frame, or the release fell into a frame this service did not see.
  send(&Component::onPointerUp);
  pressActive_ = false;
  pressed_ = nullptr;
}

void sendPointerEvent(GameObject& go, void (Component::*hook)()) {
  if (go.isBeingDestroyed() || !go.activeInHierarchy()) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go.components()) targets.emplace_back(c.get());
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    if (!c || c->isBeingDestroyed()) continue;
    if (go.isBeingDestroyed() || !go.activeInHierarchy()) return;
    (c->*hook)();
  }
}

}  // namespace engine
