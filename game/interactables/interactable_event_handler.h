#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace game {

class Interactable;

// The pick-up effect: while its object is carried it tilts it and, when set, plays a particle
// effect and a looping sound; on release it tilts back and stops both. It listens to the
// Interactable on its own object.
class InteractableEventHandler : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "InteractableEventHandler";
  static void describe(engine::TypeBuilder<InteractableEventHandler>& t);

  // The tilt out takes longer than the tilt back, so the tilt reads as a lift.
  static constexpr float kTiltOutSeconds = 0.5f;
  static constexpr float kTiltBackSeconds = 0.2f;

  float rotationAngle = 0;  // degrees about the screen axis while carried
  engine::Ref<engine::ParticleSystem> grainPS;
  engine::Ref<engine::AudioClip> soundToPlay;

  // Handlers of the Interactable's pick-up and release.
  void OnTouchDown();
  void OnTouchEnded();

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  float initialAngle = 0;  // rotation about z before the first frame, degrees
  engine::Ref<Interactable> listenedTo_;
};

}  // namespace game
