#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/polygon_collider2d.h"

namespace game {

// A litter bin. In the frame the finger lifts, a ticket, food or litter ("Destroyable") that the
// scene controller is carrying over the bin hops in (to the object named "front") and is gone
// for the rest of the visit. It leaves every list first, so it cannot be picked during the hop.
// It runs before the controller, so it still sees the object as carried and raises its flag
// before the controller would let it fall.
class dustbin : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "dustbin";
  static void describe(engine::TypeBuilder<dustbin>& t);

  static constexpr const char* kFrontName = "front";
  // Drawn behind the bin's front while it goes in.
  static constexpr int kInBinOrder = 4;
  static constexpr float kHopHeight = 1;
  static constexpr int kHops = 1;
  static constexpr float kHopSeconds = 1;

  // From the moment an object is taken until it is gone; shared by every bin.
  static inline bool touchedToTicketHolder = false;

  // Optional: the lid as something goes in.
  engine::Ref<engine::AudioClip> lidSound;

  // Whether the bin takes objects with this tag.
  static bool takes(const engine::GameObject& object);

 protected:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::PolygonCollider2D> mouthPlace;
};

}  // namespace game
