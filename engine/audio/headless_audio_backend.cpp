/*
 * Turns each play and stop into a record in call order, dropping the voice id; a stop is stored
 * with volume 0 and no loop.
 */
#include "engine/audio/headless_audio_backend.h"

namespace engine {

void HeadlessAudioBackend::play(VoiceId, const VoiceStart& s) {
  add({s.oneShot ? AudioRecord::Kind::OneShot : AudioRecord::Kind::Play, s.clipName, s.sourceName,
       s.gameTime, s.realTime, s.volume, s.loop});
}

void HeadlessAudioBackend::stop(VoiceId, const VoiceStop& s) {
  add({AudioRecord::Kind::Stop, s.clipName, s.sourceName, s.gameTime, s.realTime, 0, false});
}

void HeadlessAudioBackend::add(AudioRecord record) {
  if (records_.size() >= kMaxRecords) {
    // At 100000 records the oldest 50000 go at once, so the remaining ones are not shifted on
    // every add.
    records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
  }
  records_.push_back(std::move(record));
}

}  // namespace engine
