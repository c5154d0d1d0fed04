#pragma once

#include <functional>
#include <string>

namespace game {

class Interactable;

// Where a draggable object may be at the end of any frame: active, at a finite position at
// depth 0 within the scene's background (the part a finger touches, at least), unless it sits
// on a holder (a bar, a panel) or a game rule switched it off (a generator's pool, a closed
// locker, a switch). Subsystems that hold objects or switch them off add a test for it here.
using InteractableTest = std::function<bool(const Interactable&)>;
void addInteractableHolder(std::string name, InteractableTest holds);
void addInactiveReason(std::string name, InteractableTest explains);
// Whether one of the holders added holds the object.
bool isOnAHolder(const Interactable& item);

void registerInteractableInvariants();

}  // namespace game
