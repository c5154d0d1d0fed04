#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class AudioClip;
class AudioSource;

// The world's sound: the voices its audio sources play, a master volume, and the backend they
// go to (headless until the window sets its mixer).
//
// Sound runs on real time: a time scale of 0 (a paused game) neither pauses nor slows it, and
// a clip's end is judged by unscaled time. A non-looping clip of known length plays for that
// length; one of unknown length, and any looping clip, plays until it is stopped.
class Audio : public WorldSystem {
 public:
  explicit Audio(World& world);
  ~Audio() override;

  // Set before anything plays; voices already playing are forgotten, not moved over.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // What the headless backend heard; empty with any other backend.
  const std::vector<AudioRecord>& records() const;
  void clearRecords();

  // 0..1, applied by the backend on top of every voice's own volume.
  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  // --- used by AudioSource -----------------------------------------------------------------
  VoiceId startVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop,
                     bool oneShot);
  // Stops a voice that is still playing (and tells the backend); does nothing otherwise.
  void stopVoice(VoiceId voice);
  bool isVoicePlaying(VoiceId voice) const;
  size_t voiceCount() const { return voices_.size(); }

  // Forgets voices that have ended and passes sources' volume changes to the backend.
  void endOfFrame(World&) override;

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    Ref<AudioSource> source;
    std::string clipName;
    std::string sourceName;
    float startedAt = 0;  // real time
    std::optional<float> length;
    bool loop = false;
    float volumeScale = 1;
    float appliedVolume = 1;
  };
  float now() const;
  bool hasEnded(const Voice& v) const;
  std::vector<Voice>::const_iterator locate(VoiceId id) const;
  const Voice* find(VoiceId id) const;

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  HeadlessAudioBackend* headless_ = nullptr;  // backend_ when it is the headless one
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
  float masterVolume_ = 1;
};

}  // namespace engine
