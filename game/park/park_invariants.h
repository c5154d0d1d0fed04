#pragma once

namespace game {

// The park's rules for the monkey player: no receiver's flag stays up at rest; coins in play
// never outnumber the coins the piggy bank has given; the gate comes to rest closed; a juice
// stream shows only while a glass fills; the bank's coin edge shows only while a coin waits;
// goods blink only while one may be chosen, and cannot be carried before they are bought. Also
// names the park controller's draggable objects as places for the monkey to touch.
void registerParkInvariants();

}  // namespace game
