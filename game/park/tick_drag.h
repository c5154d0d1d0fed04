#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vec.h"

namespace game {

// A ticket that drags itself by the engine's pointer events on its own box collider, instead of
// being carried by the scene controller. Let go near the object named "dustbin" it hops into the
// bin; near "GateHolder" it slips into the gate's slot and opens the gate; near nothing it
// drops to the floor.
class tickDrag : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "tickDrag";
  static void describe(engine::TypeBuilder<tickDrag>& t);

  static constexpr const char* kBinName = "dustbin";
  static constexpr const char* kSlotName = "GateHolder";
  static constexpr const char* kBinFrontName = "front";
  static constexpr int kInBinOrder = 4;
  // The hop into the bin.
  static constexpr float kHopHeight = 1;
  static constexpr int kHops = 1;
  static constexpr float kHopSeconds = 1;

  // Raised at the end of the touch-down, of each drag step and of the release.
  engine::Event<> ActionDownEvent;
  engine::Event<> ActionMoveEvent;
  engine::Event<> ActionUpEvent;

 protected:
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

 private:
  void throwAway();

  // Only its depth is read: the depth the finger is taken at while dragging. Never set, so 0.
  engine::Vec3 screenPoint;
  engine::Vec3 offset;
};

}  // namespace game
