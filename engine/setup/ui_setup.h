#pragma once

#include "engine/core/world.h"

namespace engine {

// Lays the UI out on the world's screen and sizes images from their sprites.
void installUiEnvironment(World& world);

}  // namespace engine
