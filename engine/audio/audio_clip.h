#pragma once

#include <optional>
#include <string>

#include "engine/core/asset.h"

namespace engine {

// A sound file, named by its path under the content folder. The length is known when the
// file's header tells it (WAV files); a placeholder stands in for a file that was missing or
// unreadable, so scenes that name it still load, and plays as silence of length 0.
class AudioClip : public Asset {
 public:
  struct Info {
    std::optional<float> lengthSeconds;
    int channels = 0;    // 0: unknown
    int sampleRate = 0;  // frames per second; 0: unknown
    bool placeholder = false;
  };

  AudioClip(std::string path, std::string name, Info info);

  // Seconds, or none when the file does not say.
  std::optional<float> lengthSeconds() const { return info_.lengthSeconds; }
  int channels() const { return info_.channels; }
  int sampleRate() const { return info_.sampleRate; }
  bool isPlaceholder() const { return info_.placeholder; }

 private:
  Info info_;
};

}  // namespace engine
