#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/bounds.h"

namespace game {

// Places worth touching that have no collider of their own, as world boxes: things the game
// picks by their picture (the park's draggable objects). The monkey player aims at these as
// well as at colliders and buttons; each subsystem adds its own source.
using TouchTargetSource =
    std::function<void(engine::World& world, std::vector<engine::Bounds>& out)>;

// Adding a source under a name already taken replaces it.
void addTouchTargets(std::string name, TouchTargetSource source);
// Every source's boxes, in the order the sources were added.
void collectTouchTargets(engine::World& world, std::vector<engine::Bounds>& out);

}  // namespace game
