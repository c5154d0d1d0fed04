#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

// The scene's player of sound effects and of one looping sound, and the holder of the clips
// many components share. The newest one created is the one everyone reaches.
class SoundManager : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SoundManager";
  static void describe(engine::TypeBuilder<SoundManager>& t);

  static inline engine::Ref<SoundManager> instance;

  engine::Ref<engine::AudioSource> effectSource;
  engine::Ref<engine::AudioSource> loopSource;
  engine::Ref<engine::AudioClip> buttonClick;
  engine::Ref<engine::AudioClip> hitPSEffect;
  std::vector<engine::Ref<engine::AudioClip>> arrayOfCheerUps;
  engine::Ref<engine::AudioClip> LetsPlay;
  engine::Ref<engine::AudioClip> LetsGetCreative;

  // Once, at full volume, over whatever the effect source is playing.
  void PlayEffect(engine::Ref<engine::AudioClip> clip);
  // Through the newest sound manager; silent when the scene has none.
  static void PlayEffectIfAny(engine::Ref<engine::AudioClip> clip) {
    if (instance) instance->PlayEffect(std::move(clip));
  }
  void PlayLoop(engine::Ref<engine::AudioClip> clip);
  void StopLoop();

 protected:
  void awake() override;
};

}  // namespace game
