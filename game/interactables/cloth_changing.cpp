/*
 * Lists both sprite references as named fields; the component overrides no lifecycle method.
 */
#include "game/interactables/cloth_changing.h"

#include "engine/core/field.h"

namespace game {

void ClothChanging::describe(engine::TypeBuilder<ClothChanging>& t) {
  engine::fields(t).field("Foolded", &ClothChanging::Foolded).field("Open", &ClothChanging::Open);
}

}  // namespace game
