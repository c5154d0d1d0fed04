#pragma once

namespace game {

// Registers the shop's and the mini-games' component types, so scenes can name them.
void registerMinigameTypes();

}  // namespace game
