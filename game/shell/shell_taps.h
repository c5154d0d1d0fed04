#pragma once

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"

// How the title screen reads the pointer: its point in the scene at depth 0, where every tap
// target lies, and whether a button's own box collider holds it. A collider switched off, or on
// an object switched off, holds nothing; that is how taps are blocked.
namespace game::shell {

engine::Vec3 pointerPoint(engine::World& world, const engine::Camera& camera);
bool boxHolds(const engine::GameObject* button, const engine::Vec3& point);

}  // namespace game::shell
