#include "engine/audio/wav_header.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <limits>

namespace engine {
namespace {

uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// Chunks before "data" (format, lists, cues) are small; a header claiming more is broken.
constexpr uint32_t kLargestHeaderChunk = 1 << 20;

}  // namespace

std::optional<WavInfo> readWavInfo(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0);

  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }

  WavInfo info;
  bool haveFormat = false;
  while (true) {
    std::array<unsigned char, 8> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    const uint32_t size = le32(head.data() + 4);
    if (std::memcmp(head.data(), "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;
      const std::streamoff remaining = fileSize - in.tellg();
      // Streamed recordings may leave the size unset (0 or all ones); trust the file then.
      info.dataBytes = std::min<uint64_t>(size, uint64_t(std::max<std::streamoff>(remaining, 0)));
      if (size == 0) info.dataBytes = uint64_t(std::max<std::streamoff>(remaining, 0));
      return info;
    }
    if (size > kLargestHeaderChunk) return std::nullopt;
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      if (size < 16) return std::nullopt;
      std::array<unsigned char, 16> fmt{};
      if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return std::nullopt;
      const uint32_t sampleRate = le32(fmt.data() + 4);
      // A rate past the int range would read as negative; no recorder writes one.
      if (sampleRate == 0 || sampleRate > uint32_t(std::numeric_limits<int>::max()))
        return std::nullopt;
      info.channels = le16(fmt.data() + 2);
      info.sampleRate = int(sampleRate);
      info.bytesPerSecond = le32(fmt.data() + 8);
      info.bitsPerSample = le16(fmt.data() + 14);
      if (info.channels == 0 || info.bytesPerSecond == 0) return std::nullopt;
      haveFormat = true;
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);  // chunks are padded to even
    }
    if (!in) return std::nullopt;
  }
}

}  // namespace engine
