#include "game/characters/character_invariants.h"

#include "game/characters/character_bar_controller.h"
#include "game/interactables/interactable.h"
#include "game/interactables/interactable_invariants.h"

namespace game {
namespace {

bool onTheBar(const Interactable& item) {
  CharacterBarController* bar = CharacterBarController::instance.get();
  if (!bar) return false;
  for (const engine::Transform* t = &item.transform(); t; t = t->parent()) {
    if (t == &bar->transform()) return true;
  }
  return false;
}

}  // namespace

void registerCharacterInvariants() {
  addInteractableHolder("sits on the character bar", onTheBar);
  // A closed bar switches itself off, and what sits on it with it.
  addInactiveReason("sits on the closed character bar", onTheBar);
}

}  // namespace game
