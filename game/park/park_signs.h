#pragma once

#include <optional>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"

// What the park's signs and buttons share: the point a tap went down at, and the click.
namespace game::park {

// The primary pointer's point in the scene at depth 0, in the frame it went down; none in any
// other frame, or when the scene has no main camera to convert it.
std::optional<engine::Vec3> tapPoint(engine::World& world);

// The target's box collider holds the point, edges included. A target that is missing,
// inactive, or whose box is switched off holds nothing.
bool hit(const engine::GameObject* target, const engine::Vec3& point);

// The sound manager's button click, once on its effect source; silent without one.
void playClick();

// Plays or stops the audio source on the scene object of that name (a ride's sound). Nothing
// happens, apart from one log line, when there is no such object or it has no source.
void playSoundOn(engine::World& world, std::string_view objectName);
void stopSoundOn(engine::World& world, std::string_view objectName);

}  // namespace game::park
