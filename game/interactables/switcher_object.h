#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/render/particle_system.h"

namespace game {

// An on/off device of a building scene, tapped on its own box collider: each tap turns a set of
// objects on or off (a lamp's light), or starts or stops a set of particle effects with a sound
// (a fire); a one-shot switch fires its effects and sound again on every tap (a music box).
class SwitcherObject : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SwitcherObject";
  static void describe(engine::TypeBuilder<SwitcherObject>& t);

  // The source a switch adds when its object has none: silent until tapped, then looping.
  static constexpr float kAddedSourceVolume = 0.3f;

  bool isParticleSystemBased = false;
  std::vector<engine::Ref<engine::GameObject>> arrayOfToTurnOn;
  // The first effect's duration times a one-shot switch.
  std::vector<engine::Ref<engine::ParticleSystem>> arrayOfParticleSystems;
  // Toggles on and off; when clear every tap fires the effects once.
  bool isParticleLoopBased = true;
  engine::Ref<engine::AudioClip> tappingSound;
  // True while the next tap switches on. The saved scene stores it.
  bool touchCount = true;

  void OnTapDown();

 protected:
  void start() override;
  void onPointerDown() override { OnTapDown(); }
  void onPointerUp() override;

 private:
  void switchObjects();
  void startEffects();
  void stopEffects();
  // How long one firing of a one-shot switch sounds.
  float oneShotSeconds() const;
  engine::Routine stopSoundAfter(float seconds);

  engine::Ref<engine::AudioSource> audioSourceObject;
};

}  // namespace game
