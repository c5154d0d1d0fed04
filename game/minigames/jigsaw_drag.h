#pragma once

#include <string_view>

#include "game/minigames/outline_piece_drag.h"

namespace game {

// A jigsaw piece: dragged onto its outline it locks and counts on the board named "Jigsaw".
class JigsawDrag : public OutlinePieceDrag {
 public:
  static constexpr std::string_view kTypeName = "JigsawDrag";
  static void describe(engine::TypeBuilder<JigsawDrag>& t) { declareFields(t); }

 protected:
  void lockedIn() override;
};

}  // namespace game
