#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/physics/polygon_collider2d.h"

namespace game {

// Drag data of an object that the park scenes' controllers (and the park's tickets and coins)
// drag themselves: where it may land, how big it was and where it stood when it was made, and
// whether it may be picked up now.
class DraggableObjectData : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "DraggableObjectData";
  static void describe(engine::TypeBuilder<DraggableObjectData>& t);

  // The areas (objects with a polygon collider) it may be dropped on.
  std::vector<engine::Ref<engine::PolygonCollider2D>> arrayOfAreasWithCanCollide;
  engine::Vec3 originalScale;  // local scale when the component was made
  engine::Vec3 startingPos;    // world position when the component was made
  bool isAllow = true;

 protected:
  void awake() override;
};

}  // namespace game
