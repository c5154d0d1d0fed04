#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/polygon_collider2d.h"

namespace game {

// A mouth. In the frame the finger lifts, food ("Eatable") that the scene controller is
// carrying over the mouth is eaten: it shrinks into the mouth, then grows back where it stood
// when the scene began, so the food never runs out. It runs before the controller, so it still
// sees the food as carried and raises its flag before the controller would let it fall.
class EatObject : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "EatObject";
  static void describe(engine::TypeBuilder<EatObject>& t);

  static constexpr const char* kFoodTag = "Eatable";
  static constexpr float kEatSeconds = 1;
  static constexpr float kRegrowSeconds = 1;

  // From the moment food is taken until its regrowing starts; shared by every mouth.
  static inline bool touchedToAMouth = false;

  // Optional: a munch as the food goes in.
  engine::Ref<engine::AudioClip> munchSound;

 protected:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::PolygonCollider2D> mouthPlace;
};

}  // namespace game
