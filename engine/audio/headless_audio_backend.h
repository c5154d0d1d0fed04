#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// One thing a headless run "heard".
struct AudioRecord {
  enum class Kind { Play, OneShot, Stop };
  Kind kind = Kind::Play;
  std::string clip;
  std::string source;
  float gameTime = 0;
  float realTime = 0;
  float volume = 1;  // of plays and one-shots
  bool loop = false;
};

// Plays nothing and records every play, one-shot and stop, so tests can assert what was heard
// and when ("the closing sound plays once").
class HeadlessAudioBackend : public AudioBackend {
 public:
  // A long headless run keeps its most recent records; the oldest half goes beyond this.
  static constexpr size_t kMaxRecords = 100000;

  void play(VoiceId voice, const VoiceStart& start) override;
  void stop(VoiceId voice, const VoiceStop& stop) override;
  void setVolume(VoiceId, float) override {}
  void setMasterVolume(float) override {}

  const std::vector<AudioRecord>& records() const { return records_; }
  void clearRecords() { records_.clear(); }

 private:
  void add(AudioRecord record);
  std::vector<AudioRecord> records_;
};

}  // namespace engine
