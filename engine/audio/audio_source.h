#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Audio;
class AudioClip;

// Plays sound for its object: one main clip (play / stop, optionally looping) and any number of
// one-shots on top of it, which overlap each other and the main clip and are not cut by stop().
// With playOnAwake the clip starts each time the source becomes active and enabled; disabling
// the source or its object (or destroying it) silences everything it plays. Volume changes
// reach the sounds already playing by the end of the frame.
class AudioSource : public Component {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";
  static void describe(TypeBuilder<AudioSource>& t);

  Ref<AudioClip> clip;
  bool loop = false;
  float volume = 1;  // 0..1
  bool playOnAwake = true;

  AudioSource() = default;
  // A copy takes the settings, not what the original is playing.
  AudioSource(const AudioSource& o);

  // Starts the clip from its beginning, cutting the main clip if it was playing. Without a clip
  // nothing happens; a disabled source logs once and plays nothing.
  void play();
  void stop();
  // Plays `oneShotClip` once at volume times volumeScale.
  void playOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale = 1);
  // The main clip is playing.
  bool isPlaying() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool canPlay();

  // Below this many one-shots the ended ones are never looked for.
  static constexpr size_t kFewOneShots = 8;

  VoiceId main_ = kNoVoice;
  std::vector<VoiceId> oneShots_;  // may still hold some that have ended
  size_t forgetEndedAt_ = kFewOneShots;
  bool warnedDisabled_ = false;
  bool warnedNoOneShotClip_ = false;
};

}  // namespace engine
