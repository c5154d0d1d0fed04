/*
 * Builds a clip, giving placeholders a known length of 0 so they never count as unknown length.
 */
#include "engine/audio/audio_clip.h"

namespace engine {

AudioClip::AudioClip(std::string path, std::string name, Info info) : info_(info) {
  if (info_.placeholder) info_.lengthSeconds = 0.0f;
  setIdentity(std::move(path), std::move(name));
}

}  // namespace engine
