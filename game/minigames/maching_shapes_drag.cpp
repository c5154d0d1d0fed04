/*
 * Passes a shape's lock on to the board, found by name when it happens; if there is none, nothing
 * is counted.
 */
#include "game/minigames/maching_shapes_drag.h"

#include "engine/core/world.h"
#include "game/minigames/maching_shapes.h"

namespace game {

void MachingShapesDrag::lockedIn() {
  engine::GameObject* board = world().find(MachingShapes::kBoardName);
  if (auto* shapes = board ? board->getComponent<MachingShapes>() : nullptr) shapes->dragComplete();
}

}  // namespace game
