#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace game {

// A handle at the end of a jointed machine part (a desk lamp's arm): dragging it moves the target
// point of the part's skeletal chain, which bends toward it, and the handle turns a little each
// frame toward a focus point. The camera does not pan while the handle is held.
class HingeMachinesObjects : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "HingeMachinesObjects";
  static void describe(engine::TypeBuilder<HingeMachinesObjects>& t);

  // Fraction of the way to the focus direction turned per drag event, per second of frame time:
  // a gentle follow rather than a snap.
  static constexpr float kTurnRatePerSecond = 10;
  static constexpr float kDegreesPerRadian = 57.29578f;

  engine::Ref<engine::Transform> IK_CCD;      // the chain's target point
  engine::Ref<engine::Transform> focusPoint;  // or none: the handle keeps its rotation

 protected:
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

 private:
  engine::Vec3 offset;          // handle minus target when the drag began
  engine::Vec3 curScreenPoint;  // pointer, pixels
  engine::Vec3 curPosition;     // the target's position during the drag
};

}  // namespace game
