#pragma once

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"

namespace engine {

// The scene object a press at a screen point lands on: among the objects whose colliders
// contain the point (seen through the main camera, at depth 0), the one drawn in front.
GameObject* pickTopmostObject(World& world, Vec2 screenPx);

// Makes pointer events on colliders use pickTopmostObject.
void installPointerPicking(World& world);

}  // namespace engine
