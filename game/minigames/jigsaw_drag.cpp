/*
 * Reports a locked piece to the board, looked up by name at that moment; without a board the lock
 * goes uncounted.
 */
#include "game/minigames/jigsaw_drag.h"

#include "engine/core/world.h"
#include "game/minigames/jigsaw.h"

namespace game {

void JigsawDrag::lockedIn() {
  engine::GameObject* board = world().find(Jigsaw::kBoardName);
  if (Jigsaw* jigsaw = board ? board->getComponent<Jigsaw>() : nullptr) jigsaw->dragComplete();
}

}  // namespace game
