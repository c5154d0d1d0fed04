#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "platform/sdl/sdl_libraries.h"

struct Mix_Chunk;

namespace engine {
class World;
}

namespace platform {

// Where the build puts the clips that tools/sounds/generate_sounds.sh makes (build/sounds).
std::filesystem::path defaultSoundsFolder();

struct AudioOptions {
  // A clip named "sounds/<file>" is read from here first, then from the content folder.
  std::filesystem::path soundsFolder = defaultSoundsFolder();
  std::filesystem::path contentRoot = "content";
  // Voices that can sound at once; more are added as taps pile up, up to kMostChannels.
  int channels = 16;
};

// The engine's sound through SDL_mixer: every voice on a channel of its own, so one-shots overlap;
// loops repeat until stopped; volume per voice and a master volume. Clips (WAV or OGG) are read
// once and kept. A clip that cannot be read logs "audio: cannot play sound <path>" once and is
// silent; the game goes on.
class SdlAudioBackend : public engine::AudioBackend {
 public:
  // A child tapping every button at once; beyond this a new one-shot is dropped.
  static constexpr int kMostChannels = 64;
  // 44.1 kHz, the clips' own rate; 1024 frames is about 23 ms of delay, short enough that a
  // tap and its click feel like one thing, long enough not to stutter on a busy desktop.
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferFrames = 1024;

  // Null with `error` set when no sound device can be opened.
  static std::unique_ptr<SdlAudioBackend> open(const AudioOptions& options, std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void play(engine::VoiceId voice, const engine::VoiceStart& start) override;
  void stop(engine::VoiceId voice, const engine::VoiceStop& stop) override;
  void setVolume(engine::VoiceId voice, float volume) override;
  void setMasterVolume(float volume) override;

  // The mixer channel sounding the voice, or -1 once it has ended or was never heard.
  int channelOf(engine::VoiceId voice) const;
  // The file a clip path is read from; empty when no such file exists.
  std::filesystem::path clipFile(const std::string& clipPath) const;

 private:
  explicit SdlAudioBackend(AudioOptions options);
  Mix_Chunk* chunkFor(const std::string& clipPath);
  int freeChannel();

  AudioOptions options_;
  SdlLibraries libraries_;
  bool opened_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: could not be read
  std::vector<engine::VoiceId> channelVoice_;           // which voice each channel last took
};

// Gives the world's Audio a mixer backend; without a sound device logs one line and leaves the
// silent headless backend in place. True when sound will be heard.
bool installSdlAudio(engine::World& world, const AudioOptions& options = {});

}  // namespace platform
