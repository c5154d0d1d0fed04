#pragma once

namespace game {

// Registers the character panel's component types by name, so scene files can name them.
void registerCharacterTypes();

}  // namespace game
