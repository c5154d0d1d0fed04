#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"

// What the four ride scenes share: their start buttons (tap targets whose first child shows the
// button's picture), their back buttons (interface buttons, locked while a ride runs), their
// seat areas (polygon areas whose children are the seats), their sounds (an audio source on an
// object found by name) and the character bar they close.
namespace game::rides {

// Every point of a seat area counts.
inline constexpr size_t kAllPoints = std::numeric_limits<size_t>::max();

// Whether the primary pointer went down this frame inside the button's box collider, taken at
// depth 0 through the main camera. A switched-off collider or object holds nothing.
bool tapped(engine::World& world, const engine::GameObject* button);

// The picture on the button's first child.
void showOnButton(engine::GameObject* button, const engine::Ref<engine::Sprite>& picture);
// Turns the button's box collider on or off, which lets taps through or blocks them.
void setTappable(engine::GameObject* button, bool on);
// Locked is non-interactable; the button stays where it is.
void setBackLocked(engine::GameObject* backButton, bool locked);

// Blocking switches the area's polygon collider off, so nothing new lands on it, and keeps the
// characters seated on its first `points` seats from being taken off; freeing undoes both.
void setSeatAreaOpen(engine::GameObject& area, bool open, size_t points = kAllPoints);

// The audio source on the scene object of that name; nothing happens without one.
void playRideSound(engine::World& world, std::string_view objectName);
void stopRideSound(engine::World& world, std::string_view objectName);

// Slides the character bar on `barHolder` out of the way.
void closeBar(engine::GameObject* barHolder);

}  // namespace game::rides
