#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// The first active and enabled T on the object or above it: the widget a hit belongs to.
template <class T>
T* handlerFor(GameObject& hit) {
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    for (T* c : t->gameObject().getComponents<T>()) {
      if (c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

}  // namespace

GameObject* EventSystem::raycast(Vec2 p) const {
  const std::vector<UiNode> nodes = uiNodesInDrawOrder(world_);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->clip && !it->clip->contains(p)) continue;
    if (!it->layout.screenRect().contains(p)) continue;
    for (const Graphic* g : it->object->getComponents<Graphic>()) {
      if (g->enabled() && g->raycastTarget) return it->object;
    }
  }
  return nullptr;
}

const Button* EventSystem::pressedButton() const {
  return clickEligible_ ? pressedButton_.get() : nullptr;
}

bool EventSystem::isPointerOverGameObject() const {
  return raycast(world_.system<Input>().pointerPosition()) != nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() {
  process();
  GameObject* go = selected_.get();
  return go && go->activeInHierarchy() && !go->isBeingDestroyed() ? go : nullptr;
}

void EventSystem::process() {
  // Keyed on the input's frame, not the world's: a read between steps after the platform fed
  // new events handles them once, not again in the step that follows.
  const Input& input = world_.system<Input>();
  // The interface takes every press, also those a modal layer holds: the layer is interface.
  const Input::ModalRead all(input);
  const long frame = input.frame();
  if (frame == processedFrame_) return;
  processedFrame_ = frame;
  const Vec2 position = input.pointerPosition();
  if (input.pointerDown()) {
    press(position);
  } else if (pressActive_) {
    // A release this service did not see (it was made mid-press) ends the press all the same.
    if (input.pointerHeld()) {
      hold(position);
    } else {
      release(position);
    }
  }
}

void EventSystem::press(Vec2 position) {
  pressActive_ = true;
  pressPosition_ = lastPosition_ = position;
  dragging_ = false;
  GameObject* hit = raycast(position);
  pressed_ = hit;
  Button* button = hit ? handlerFor<Button>(*hit) : nullptr;
  pressedButton_ = button;
  clickEligible_ = button != nullptr;
  dragTarget_ = hit ? handlerFor<ScrollRect>(*hit) : nullptr;

  GameObject* selectable = button ? &button->gameObject() : nullptr;
  if (selected_.get() != selectable) selected_ = nullptr;
  if (button && button->interactable) selected_ = selectable;

  if (hit) sendPointerEvent(*hit, &Component::onPointerDown);
}

void EventSystem::hold(Vec2 position) {
  ScrollRect* scroll = dragTarget_.get();
  if (scroll && !dragging_ && scroll->isActiveAndEnabled() &&
      (position - pressPosition_).sqrLength() >= kDragThresholdPixels * kDragThresholdPixels) {
    dragging_ = true;
    clickEligible_ = false;  // the press now belongs to the scroll view
    scroll->beginDrag(position);
    scroll->drag(position);
  } else if (scroll && dragging_ && position != lastPosition_) {
    scroll->drag(position);
  }
  lastPosition_ = position;
}

void EventSystem::release(Vec2 position) {
  if (dragging_) {
    if (ScrollRect* scroll = dragTarget_.get()) scroll->endDrag(position);
  }
  if (GameObject* go = pressed_.get()) sendPointerEvent(*go, &Component::onPointerUp);
  Button* button = clickEligible_ ? pressedButton_.get() : nullptr;
  endPress();
  if (!button || !button->interactable || !button->isActiveAndEnabled()) return;
  GameObject* hit = raycast(position);
  if (hit && handlerFor<Button>(*hit) == button) button->click();
}

void EventSystem::endPress() {
  pressActive_ = false;
  pressed_ = nullptr;
  pressedButton_ = nullptr;
  clickEligible_ = false;
  dragTarget_ = nullptr;
  dragging_ = false;
}

}  // namespace engine
