#pragma once

namespace game {

// Characters on the character bar stand below the room, on the bar, and are switched off with
// it while it is closed: the interactable rule counts the bar as a holder and as a reason.
void registerCharacterInvariants();

}  // namespace game
