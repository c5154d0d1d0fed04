// Any bytes as a WAV file: the header reader gives a sound that fits in the file or nothing,
// and the sound loader gives a clip or a placeholder.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_header.h"
#include "engine/core/asset_store.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startGame();
  const std::string path = fuzz::writeContentFile("fuzz/sound.wav", fuzz::asText(data, size));
  if (auto info = engine::readWavInfo(fuzz::contentFolder() / path)) {
    const float seconds = info->lengthSeconds();
    if (info->channels <= 0 || info->sampleRate <= 0 || info->bytesPerSecond == 0 ||
        info->dataBytes > size || !std::isfinite(seconds) || seconds < 0) {
      std::abort();
    }
  }
  std::string error;
  auto* clip = engine::AssetStore::instance().load<engine::AudioClip>(path, error);
  if (!clip) std::abort();  // a sound that cannot be read stands in as a placeholder
  if (auto seconds = clip->lengthSeconds(); seconds && (!std::isfinite(*seconds) || *seconds < 0))
    std::abort();
  fuzz::endInput();
  return 0;
}
