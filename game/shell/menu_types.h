#pragma once

namespace game {

// The title screen, the selection's paged chooser and the loading scene.
void registerMenuTypes();

}  // namespace game
