#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// What a WAV (RIFF/WAVE) file's header says about its sound.
struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint64_t dataBytes = 0;  // the sample data, limited to what the file really holds
  uint32_t bytesPerSecond = 0;

  float lengthSeconds() const {
    return bytesPerSecond ? float(double(dataBytes) / bytesPerSecond) : 0.0f;
  }
};

// Reads the "fmt " and "data" chunks without reading the samples; none when the file is not a
// readable WAV file.
std::optional<WavInfo> readWavInfo(const std::filesystem::path& file);

}  // namespace engine
