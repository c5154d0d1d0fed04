/*
 * Looks the rectangle up on the object at each call instead of caching it, and on waking adds one
 * only when none exists.
 */
#include "engine/ui/graphic.h"

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Graphic::describe(TypeBuilder<Graphic>& t) {
  fields(t).field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

UiRect* Graphic::uiRect() const {
  return getComponent<UiRect>();
}

void Graphic::awake() {
  if (!uiRect()) gameObject().addComponent<UiRect>();
}

}  // namespace engine
