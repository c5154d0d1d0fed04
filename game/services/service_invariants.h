#pragma once

namespace game {

// The rule of the outside services under random play: nothing leaves the game. A child playing
// alone never gets past the grown-ups' gate, so no gate is passed and no link goes to the
// system; a scripted grown-up who passes one is not a random player.
void registerServiceInvariants();

}  // namespace game
