#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/world.h"

// What the shop's games do alike on their board: the same camera shape and orientation, a snap
// sound for each piece that locks in, and the way back to the shop a moment after the last.
namespace game::game_board {

// The games are laid out for a view 1.5 times as wide as it is high, whatever the screen.
inline constexpr float kCameraAspect = 1.5f;
// Seconds between the last piece locking in and the shop loading.
inline constexpr float kBackToShopSeconds = 1;
inline constexpr std::string_view kShopScene = "10.Shop";
// The board's method that the delayed call names.
inline constexpr std::string_view kLoadingMethod = "loading";

// Before the first frame: the main camera takes the games' aspect.
void setUpCamera(engine::World& world);
// Every frame: the games are played in landscape.
void keepLandscape(engine::World& world);
// One more piece is in: the snap sound, the count, and when it reaches `pieces` the delayed
// call of `board`'s "loading".
void pieceLockedIn(engine::Component& board, int& count, int pieces);
void loadShop(engine::World& world);

}  // namespace game::game_board
