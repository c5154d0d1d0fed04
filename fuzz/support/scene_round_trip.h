#pragma once

#include "engine/core/world.h"

namespace fuzz {

// What the scene saver promises: the world's scene saved loads back, and saving that gives the
// same JSON (unless the load itself made objects beyond the saved ones). Aborts, printing both,
// when it does not hold.
void checkSavedSceneLoadsBack(engine::World& world);

}  // namespace fuzz
