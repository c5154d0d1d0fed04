/*
 * Keeps a list of started voices and passes their starts, stops and volume changes to a
 * replaceable backend. The end of a voice is worked out here from its start time, its length and
 * the unscaled clock, not asked of the backend. startVoice() returns the id that stopVoice() and
 * isVoicePlaying() look up, and endOfFrame() drops ended voices and forwards changed source
 * volumes.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// NaN fails both comparisons and comes out as 0.
float clamp01(float v) {
  return v >= 1 ? 1.0f : (v > 0 ? v : 0.0f);
}

}  // namespace

Audio::Audio(World& world) : world_(world) {
  auto headless = std::make_unique<HeadlessAudioBackend>();
  headless_ = headless.get();
  backend_ = std::move(headless);
}

Audio::~Audio() = default;

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<HeadlessAudioBackend>();
  voices_.clear();
  // Must run before the move below empties `backend`. The pointer does not own anything, and is
  // null for another kind of backend, for which records() gives an empty list.
  headless_ = dynamic_cast<HeadlessAudioBackend*>(backend.get());
  backend_ = std::move(backend);
  backend_->setMasterVolume(masterVolume_);
}

const std::vector<AudioRecord>& Audio::records() const {
  static const std::vector<AudioRecord> kNone;
  return headless_ ? headless_->records() : kNone;
}

void Audio::clearRecords() {
  if (headless_) headless_->clearRecords();
}

void Audio::setMasterVolume(float volume) {
  masterVolume_ = clamp01(volume);
  backend_->setMasterVolume(masterVolume_);
}

float Audio::now() const {
  return world_.time().unscaledTime;
}

// A clip of 2 seconds started at 10 has ended at 12, even with game time frozen. A looping voice,
// or one without a length, does not end by itself.
bool Audio::hasEnded(const Voice& v) const {
  return !v.loop && v.length && now() - v.startedAt >= *v.length;
}

std::vector<Audio::Voice>::const_iterator Audio::locate(VoiceId id) const {
  // Ids only grow and voices are only appended or erased, so the list stays sorted by id.
  auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                             [](const Voice& v, VoiceId wanted) { return v.id < wanted; });
  return it != voices_.end() && it->id == id ? it : voices_.end();
}

const Audio::Voice* Audio::find(VoiceId id) const {
  auto it = locate(id);
  return it == voices_.end() ? nullptr : &*it;
}

VoiceId Audio::startVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop,
                          bool oneShot) {
  Voice v;
  v.id = nextVoice_++;
  v.source = &source;
  v.clipName = clip.name();
  v.sourceName = source.gameObject().name();
  v.startedAt = now();
  v.length = clip.lengthSeconds();
  v.loop = loop;
  v.volumeScale = volumeScale;
  // Only the source's volume is clamped: 1.5 with a scale of 0.5 gives 0.5. endOfFrame() must use
  // the same formula, or it would send a needless change.
  v.appliedVolume = clamp01(source.volume) * volumeScale;
  const Time& t = world_.time();
  backend_->play(v.id, VoiceStart{&clip, v.clipName, v.sourceName, v.appliedVolume, loop, oneShot,
                                  t.time, t.unscaledTime});
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Audio::stopVoice(VoiceId id) {
  auto it = locate(id);
  if (it == voices_.end()) return;
  const bool playing = !hasEnded(*it);
  // Taken out before the erase, which invalidates `it`, because the names are still needed for the
  // backend's stop.
  const Voice v = std::move(*it);
  voices_.erase(it);
  if (!playing) return;
  const Time& t = world_.time();
  backend_->stop(v.id, VoiceStop{v.clipName, v.sourceName, t.time, t.unscaledTime});
}

bool Audio::isVoicePlaying(VoiceId id) const {
  const Voice* v = find(id);
  return v && !hasEnded(*v);
}

void Audio::endOfFrame(World&) {
  std::erase_if(voices_, [this](const Voice& v) { return hasEnded(v); });
  for (Voice& v : voices_) {
    const AudioSource* source = v.source.get();
    // Without a source, the voice keeps its last applied volume and stays listed until it ends or
    // is stopped.
    if (!source) continue;
    const float volume = clamp01(source->volume) * v.volumeScale;
    if (volume != v.appliedVolume) {
      v.appliedVolume = volume;
      backend_->setVolume(v.id, volume);
    }
  }
}

}  // namespace engine
