/*
 * Plays the engine's voices on SDL_mixer channels. open() starts the library and the device;
 * play() then loads or reuses the clip's chunk, finds an idle channel and notes the voice in
 * channelVoice_. stop() and setVolume() find their channel through that table with channelOf().
 * Chunks stay cached until the destructor, which halts playback before freeing them.
 */
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace platform {
namespace {

constexpr std::string_view kSoundsPrefix = "sounds/";

int mixerVolume(float volume) {
  // Scales 0..1 to the mixer's 0..128 and clamps what lies outside: 0.5 gives 64, and 1.5 gives
  // 128.
  return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::filesystem::path defaultSoundsFolder() {
#ifdef PLAYTOWN_SOUNDS_DIR
  return PLAYTOWN_SOUNDS_DIR;
#else
  return "sounds";
#endif
}

SdlAudioBackend::SdlAudioBackend(AudioOptions options)
    : options_(std::move(options)), libraries_(SDL_INIT_AUDIO) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(const AudioOptions& options,
                                                       std::string& error) {
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend(options));
  if (!b->libraries_.ok()) {
    error = b->libraries_.error();
    return nullptr;
  }
  // OGG is optional: WAV needs no decoder, and a missing one only silences OGG clips.
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    error = std::string("no sound device: ") + Mix_GetError();
    return nullptr;
  }
  // Tells the destructor that there is a device to close; a backend given up before this point
  // skips the mixer teardown.
  b->opened_ = true;
  // At least one channel, because freeChannel() grows the table by doubling and zero would stay
  // zero.
  const int channels = std::clamp(options.channels, 1, kMostChannels);
  Mix_AllocateChannels(channels);
  b->channelVoice_.assign(size_t(channels), engine::kNoVoice);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!opened_) return;
  // Playing channels still read from the chunks, so they are halted before the chunks are freed,
  // and the device is closed after that.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
}

// For "sounds/tap.wav" this tries tap.wav in the sounds folder, then sounds/tap.wav under the
// content root; the prefix is dropped for the first try only. The error code overload turns a
// failed lookup into "not found" instead of an exception.
std::filesystem::path SdlAudioBackend::clipFile(const std::string& clipPath) const {
  std::error_code ec;
  if (clipPath.empty()) return {};
  if (clipPath.starts_with(kSoundsPrefix)) {
    const std::filesystem::path made =
        options_.soundsFolder / clipPath.substr(kSoundsPrefix.size());
    if (std::filesystem::is_regular_file(made, ec)) return made;
  }
  const std::filesystem::path content = options_.contentRoot / clipPath;
  if (std::filesystem::is_regular_file(content, ec)) return content;
  return {};
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& clipPath) {
  auto it = chunks_.find(clipPath);
  // A hit may be null: that clip failed before, and it is neither read nor logged again.
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  const std::filesystem::path file = clipFile(clipPath);
  if (!file.empty()) {
    // Closed here rather than by the mixer: SDL_mixer 2.6 leaks the file when it cannot read it.
    if (SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb")) {
      chunk = Mix_LoadWAV_RW(rw, 0);
      SDL_RWclose(rw);
    }
  }
  if (!chunk) {
    engine::logError("audio", "audio: cannot play sound " + clipPath +
                                  (file.empty() ? std::string(" (no such file)")
                                                : ": " + std::string(Mix_GetError())));
  }
  // Failures are stored too, so a file that appears later is not picked up by this backend.
  chunks_.emplace(clipPath, chunk);
  return chunk;
}

// Returns the lowest idle channel. When all are busy it doubles the channels up to kMostChannels,
// 16 to 32 to 64, and returns the first new one; at the limit it returns -1.
int SdlAudioBackend::freeChannel() {
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch) {
    if (!Mix_Playing(int(ch))) return int(ch);
  }
  if (channelVoice_.size() >= size_t(kMostChannels)) return -1;
  const size_t grown = std::min(channelVoice_.size() * 2, size_t(kMostChannels));
  const size_t first = channelVoice_.size();
  Mix_AllocateChannels(int(grown));
  channelVoice_.resize(grown, engine::kNoVoice);
  return int(first);
}

void SdlAudioBackend::play(engine::VoiceId voice, const engine::VoiceStart& start) {
  if (!start.clip) return;
  Mix_Chunk* chunk = chunkFor(start.clip->path());
  if (!chunk) return;
  const int channel = freeChannel();
  if (channel < 0) return;  // every channel busy: this tap goes unheard
  // Set before playback starts, since the channel still has the volume of its previous voice.
  Mix_Volume(channel, mixerVolume(start.volume));
  // The mixer takes -1 as "repeat without end" and 0 as "play once".
  if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) return;
  channelVoice_[size_t(channel)] = voice;
}

int SdlAudioBackend::channelOf(engine::VoiceId voice) const {
  if (voice == engine::kNoVoice) return -1;
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch) {
    // An entry stays in the table after its sound ends by itself, so the channel must also still
    // be playing to count.
    if (channelVoice_[ch] == voice && Mix_Playing(int(ch))) return int(ch);
  }
  return -1;
}

void SdlAudioBackend::stop(engine::VoiceId voice, const engine::VoiceStop&) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[size_t(channel)] = engine::kNoVoice;
}

void SdlAudioBackend::setVolume(engine::VoiceId voice, float volume) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void SdlAudioBackend::setMasterVolume(float volume) {
  Mix_MasterVolume(mixerVolume(volume));
}

bool installSdlAudio(engine::World& world, const AudioOptions& options) {
  std::string error;
  auto backend = SdlAudioBackend::open(options, error);
  if (!backend) {
    engine::logError("audio", "audio: " + error + "; the game plays silently");
    return false;
  }
  // Reached only with an open device; on failure the Audio system is left untouched.
  world.system<engine::Audio>().setBackend(std::move(backend));
  return true;
}

}  // namespace platform
