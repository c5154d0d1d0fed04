/*
 * Captures the object's placement once, in awake, overwriting whatever the two hidden fields held
 * before.
 */
#include "game/interactables/draggable_object_data.h"

#include "engine/core/field.h"
#include "engine/core/transform.h"

namespace game {

void DraggableObjectData::describe(engine::TypeBuilder<DraggableObjectData>& t) {
  engine::fields(t)
      .field("arrayOfAreasWithCanCollide", &DraggableObjectData::arrayOfAreasWithCanCollide)
      .field("originalScale", &DraggableObjectData::originalScale, {.hidden = true})
      .field("startingPos", &DraggableObjectData::startingPos, {.hidden = true})
      .field("isAllow", &DraggableObjectData::isAllow);
}

void DraggableObjectData::awake() {
  // Position is in world space but scale is relative to the parent, so the stored scale gives
  // another size under a differently scaled parent.
  startingPos = transform().position();
  originalScale = transform().localScale();
}

}  // namespace game
