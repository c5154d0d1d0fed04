#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace game {

// A display slot of the wardrobe screen. It shows the garment hung on it; pressed, it gives
// the garment back under the finger and stands empty. The slot's picture is its interface
// image, or its sprite when the slot stands in the room.
class DummyBtn : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "DummyBtn";
  static void describe(engine::TypeBuilder<DummyBtn>& t);

  static constexpr std::string_view kTag = "dummy";

  // The slot holds a garment.
  bool IsHandling = true;
  engine::Ref<engine::GameObject> foldedObject;

  // The press on the slot (also bindable to a button).
  void onMouseDown();
  // Shows `picture` in `color` (the hung garment, or nothing at all when transparent).
  void show(const engine::Ref<engine::Sprite>& picture, engine::Color color);
  void setColor(engine::Color color);

 protected:
  // A press on the slot's own collider.
  void onPointerDown() override { onMouseDown(); }
};

}  // namespace game
