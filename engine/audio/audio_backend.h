#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

// One sound playing: a source's main clip or one of its one-shots. Ids are never reused
// within a run.
using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// Everything known about a voice when it starts. `clip` lives in the asset store for the whole
// run; the names and times are there for recording backends.
struct VoiceStart {
  const AudioClip* clip = nullptr;
  std::string clipName;
  std::string sourceName;  // the source's game object
  float volume = 1;        // the source's volume times the one-shot's scale; master not applied
  bool loop = false;
  bool oneShot = false;
  float gameTime = 0;  // scaled time of the frame
  float realTime = 0;
};

struct VoiceStop {
  std::string clipName;
  std::string sourceName;
  float gameTime = 0;
  float realTime = 0;
};

// Where sound goes: the window's mixer, or the headless recorder. A voice that ends by itself
// (a clip played to its end) is simply never mentioned again.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(VoiceId voice, const VoiceStart& start) = 0;
  virtual void stop(VoiceId voice, const VoiceStop& stop) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void setMasterVolume(float volume) = 0;
};

}  // namespace engine
