#pragma once

#include "game/minigames/piece_drag.h"

namespace game {

// A piece with an outline of its own (the jigsaw's pieces, the matching game's shapes): let go
// close enough to its outline it slides onto it and locks for good (its drag and its collider
// go), and tells its board; let go anywhere else it goes back to where it was picked up.
class OutlinePieceDrag : public PieceDrag {
 public:
  static constexpr int kHeldOrder = 10;
  static constexpr int kLockedOrder = 3;
  static constexpr int kReturnedOrder = 2;

 protected:
  void sortWhileHeld() override { setOwnOrder(kHeldOrder); }
  void release() override;
  // Tells the board that one more piece is in.
  virtual void lockedIn() = 0;
};

}  // namespace game
