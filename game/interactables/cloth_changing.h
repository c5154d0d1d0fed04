#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace game {

// The shirt on the wardrobe screen's mannequin: the pair of pictures a folded garment swaps
// with it. It has no behaviour of its own; the garment reads and writes them.
class ClothChanging : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ClothChanging";
  static void describe(engine::TypeBuilder<ClothChanging>& t);

  engine::Ref<engine::Sprite> Foolded;
  engine::Ref<engine::Sprite> Open;
};

}  // namespace game
