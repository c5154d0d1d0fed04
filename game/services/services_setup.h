#pragma once

#include "engine/core/world.h"

namespace game {

// Readies the game's outside services for a world the app has opened (its data folder known):
// analytics events go to the data folder's analytics file, or nowhere when nothing may be saved.
void startServices(engine::World& world);

}  // namespace game
