#pragma once

namespace game {

// Registers the scene controllers, the savers and the shared per-scene record by name, so scene
// files can name them.
void registerSceneTypes();

}  // namespace game
