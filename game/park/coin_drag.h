#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vec.h"

namespace game {

// A coin that drags itself by the engine's pointer events on its own box collider. Let go near
// the gate's coin entry (the object named "Coinentry") it drops in and opens the gate with a
// burst and a cheer; near nothing it drops to the floor, with the same burst and cheer when it
// lands.
class CoinDrag : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CoinDrag";
  static void describe(engine::TypeBuilder<CoinDrag>& t);

  static constexpr const char* kEntryName = "Coinentry";

  engine::Event<> ActionDownEvent;
  engine::Event<> ActionMoveEvent;
  engine::Event<> ActionUpEvent;

 protected:
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

 private:
  // Only its depth is read: the depth the finger is taken at while dragging. Never set, so 0.
  engine::Vec3 screenPoint;
  engine::Vec3 offset;
};

}  // namespace game
