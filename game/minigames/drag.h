#pragma once

#include <string_view>

#include "game/minigames/piece_drag.h"

namespace game {

// A generic drag that a scene may put on any object: it follows the finger drawn in front of
// the scene, and always goes back to where it was picked up.
class Drag : public PieceDrag {
 public:
  static constexpr std::string_view kTypeName = "Drag";
  static void describe(engine::TypeBuilder<Drag>& t) { declareFields(t); }

  static constexpr int kHeldOrder = 50;
  static constexpr int kReturnedOrder = 30;
  // While held, the parts two levels down (under the first child of each of the object's first
  // two children) draw at these orders, part by part.
  static constexpr int kHeldPartOrders[] = {51, 53, 52, 53};
  static constexpr int kSortedChildren = 2;

 protected:
  void sortWhileHeld() override;
  void release() override;
};

}  // namespace game
