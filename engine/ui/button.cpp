/*
 * Runs a button's click and picks its tint. Pressed state is not stored here: each query asks the
 * world's EventSystem. click() does not look at interactable; the event system tests that before
 * calling it, and code calling click() directly has to do so itself.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/event_journal.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_call_field.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) {
  t.method("Click", &Button::click);
  fields(t)
      .field("interactable", &Button::interactable)
      .field("targetGraphic", &Button::targetGraphic)
      .heading("Tint")
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .space()
      .field("onClick", &Button::onClickCalls);
}

void Button::awake() {
  if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Button::click() {
  EventJournal::note(world(), &gameObject(), "onClick");
  runUiCalls(onClickCalls, "click of " + gameObject().name());
  onClick.raise();
}

bool Button::isPressed() const {
  // findSystem may give null, and then no button counts as pressed.
  const EventSystem* events = world().findSystem<EventSystem>();
  return events && events->pressedButton() == this;
}

Color Button::tint() const {
  // Tested before the press, so a button made non-interactable while held shows disabledColor.
  if (!interactable) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

}  // namespace engine
