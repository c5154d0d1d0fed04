/*
 * Turns play, stop and one-shot requests into voices of the world's Audio system and keeps only
 * their ids. The main clip has a single id, replaced on each play, while one-shots collect in a
 * list that is pruned now and then. Nothing here is told when a sound ends, so an id may outlive
 * its voice; stopping such an id does nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.method("Play", &AudioSource::play).method("Stop", &AudioSource::stop);
  fields(t)
      .field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume, {.min = 0, .max = 1})
      .field("playOnAwake", &AudioSource::playOnAwake);
}

// The voice ids and warning flags keep their defaults, so a copy cannot stop the original's sounds
// and logs its own warnings.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), volume(o.volume), playOnAwake(o.playOnAwake) {}

bool AudioSource::canPlay() {
  if (isActiveAndEnabled()) return true;
  if (!warnedDisabled_) {
    warnedDisabled_ = true;
    logWarning("audio", "audio: cannot play the disabled audio source on " + gameObject().name());
  }
  return false;
}

void AudioSource::play() {
  const AudioClip* c = clip.get();
  if (!c || !canPlay()) return;
  Audio& audio = world().system<Audio>();
  // Must come before the new start: overwriting main_ first would lose the old id, and a looping
  // voice could then no longer be stopped from here.
  if (main_ != kNoVoice) audio.stopVoice(main_);
  main_ = audio.startVoice(*this, *c, 1, loop, false);
}

void AudioSource::stop() {
  if (main_ == kNoVoice) return;
  if (Audio* audio = world().findSystem<Audio>()) audio->stopVoice(main_);
  main_ = kNoVoice;
}

void AudioSource::playOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale) {
  const AudioClip* c = oneShotClip.get();
  if (!c) {
    if (!warnedNoOneShotClip_) {
      warnedNoOneShotClip_ = true;
      logWarning("audio", "audio: one-shot without a clip on " + gameObject().name());
    }
    return;
  }
  if (!canPlay()) return;
  Audio& audio = world().system<Audio>();
  // Forgetting ended one-shots only when the list has doubled keeps many one-shots in one
  // frame (a hundred props dropped at once) from rereading the list for every new one.
  if (oneShots_.size() >= forgetEndedAt_) {
    std::erase_if(oneShots_, [&](VoiceId v) { return !audio.isVoicePlaying(v); });
    // The size is taken after the erase, so it counts survivors. With 3 still playing the next
    // sweep waits for max(8, 6) = 8 entries, with 20 for 40.
    forgetEndedAt_ = std::max(kFewOneShots, 2 * oneShots_.size());
  }
  oneShots_.push_back(audio.startVoice(*this, *c, volumeScale, false, true));
}

bool AudioSource::isPlaying() const {
  const Audio* audio = world().findSystem<Audio>();
  return main_ != kNoVoice && audio && audio->isVoicePlaying(main_);
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
  if (Audio* audio = world().findSystem<Audio>()) {
    for (VoiceId v : oneShots_) audio->stopVoice(v);
  }
  oneShots_.clear();
  forgetEndedAt_ = kFewOneShots;
}

}  // namespace engine
