#pragma once

#include <string_view>

#include "game/minigames/outline_piece_drag.h"

namespace game {

// A shape of the matching game: dragged onto its outline it locks and counts on the board
// named "Maching".
class MachingShapesDrag : public OutlinePieceDrag {
 public:
  static constexpr std::string_view kTypeName = "MachingShapesDrag";
  static void describe(engine::TypeBuilder<MachingShapesDrag>& t) { declareFields(t); }

 protected:
  void lockedIn() override;
};

}  // namespace game
