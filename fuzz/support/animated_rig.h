#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace fuzz {

// A small scene around one animator that plays `controllerPath` (a controller file or a clip
// file): sprites on the animated object and on children "arm", "arm/hand" and "lamp", for the
// tracks to drive, and the living room's own components, for events to call. Returns the
// animator, or null when the scene does not load (the controller or clip is refused).
engine::Animator* loadAnimatedRig(engine::World& world, const std::string& controllerPath);

// Plays the world for `seconds`, switching each bool parameter of the animator's controller
// on and off along the way, so that transitions on conditions are taken too.
void playRig(engine::World& world, engine::Animator& animator, float seconds);

}  // namespace fuzz
