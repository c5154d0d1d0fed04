#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"

namespace game {

// The single source of touch events in the building scenes: each frame it turns the phases of
// the first touch into three events, and it publishes the scene's half height.
class MainScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MainScript";
  static void describe(engine::TypeBuilder<MainScript>& t);

  using TouchBegin = engine::Event<engine::Vec3>;  // screen position in pixels, z = 0
  using TouchMoved = engine::Event<>;
  using TouchEnded = engine::Event<>;

  static inline engine::Ref<MainScript> instance;
  engine::Ref<engine::GameObject> bgTransform;
  // Static: they belong to the type and outlive a scene; subscribers leave when inactive.
  static inline TouchBegin OnMouseDown;
  static inline TouchMoved OnMouseMoved;
  static inline TouchEnded OnMouseEnded;
  static inline float maxHeightFromCenter = 0;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;
};

}  // namespace game
