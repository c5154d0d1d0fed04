#pragma once

namespace game {

// Registers the interactive-object component types by name, so scene files can name them.
void registerInteractableTypes();

}  // namespace game
