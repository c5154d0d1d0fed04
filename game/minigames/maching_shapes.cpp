/*
 * Counts the shapes that lock in and loads the shop after the fourth, leaving the steps to
 * game_board; start() only sets up the camera.
 */
#include "game/minigames/maching_shapes.h"

#include "engine/core/field.h"
#include "game/minigames/game_board.h"

namespace game {

void MachingShapes::describe(engine::TypeBuilder<MachingShapes>& t) {
  // The delayed call reaches loading() by this registered name, which has to match
  // game_board::kLoadingMethod.
  t.method("dragComplete", &MachingShapes::dragComplete).method("loading", &MachingShapes::loading);
  engine::fields(t)
      .field("hitPS", &MachingShapes::hitPS)
      .field("fireworkPS", &MachingShapes::fireworkPS);
}

void MachingShapes::start() {
  game_board::setUpCamera(world());
}

void MachingShapes::update() {
  game_board::keepLandscape(world());
}

void MachingShapes::dragComplete() {
  game_board::pieceLockedIn(*this, count, kShapes);
}

void MachingShapes::loading() {
  game_board::loadShop(world());
}

}  // namespace game
