#pragma once

#include "engine/core/world.h"

namespace fuzz {

// Sets a world up as the game sets up its own before the first scene: a data folder (fresh for
// every input, in the scratch folder), the 1280x800 screen, the random seed, pointer picking and
// the UI. Calls startGame() first.
void prepareWorld(engine::World& world);

}  // namespace fuzz
