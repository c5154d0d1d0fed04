/*
 * Sends generated pictures through the PNG encoder and back, then feeds the decoder bytes it has
 * to refuse. Refusal is part of the contract: no picture comes back, and the error string gives a
 * one-line reason that differs for foreign data, broken PNGs and pictures with too long a side.
 * The encoder in turn answers unusable input with an empty string.
 */
#include "engine/render/picture_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// Red follows x, green follows y and blue their sum, so swapped rows, columns or channels would
// show up in a comparison. Values wrap at 256: x = 7 gives 280, stored as 24.
DecodedPicture pattern(int width, int height) {
  DecodedPicture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      p.rgba.push_back(std::uint8_t(x * 40));
      p.rgba.push_back(std::uint8_t(y * 60));
      p.rgba.push_back(std::uint8_t((x + y) * 20));
      p.rgba.push_back(std::uint8_t(x == 0 ? 128 : 255));  // some see-through pixels
    }
  }
  return p;
}

// A view, not a copy: the string must outlive its use. A temporary passed inside a decodePicture()
// call lasts until that call has returned.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PictureCodecTest, APngComesBackPixelForPixelTopRowFirst) {
  const DecodedPicture original = pattern(5, 3);
  const std::string png = encodePng(original);
  ASSERT_FALSE(png.empty());
  std::string error;
  auto decoded = decodePicture(bytesOf(png), 2048, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(PictureCodecTest, WhatIsNotAWholeReadablePngIsRefusedWithAReason) {
  const std::string png = encodePng(pattern(40, 30));
  std::string corrupt = png;
  corrupt[png.size() / 2] = char(corrupt[png.size() / 2] ^ 0x5a);  // inside the pixel data
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The 8-byte signature decides which reason is given. 33 bytes are that signature plus the whole
  // header chunk: 4 of length, 4 of type, 13 of data and 4 of checksum.
  const Case kCases[] = {
      {"nothing", "", "not a PNG picture"},
      {"text", "<html>Service unavailable</html>", "not a PNG picture"},
      {"a GIF", "GIF89a\x01\x00\x01\x00", "not a PNG picture"},
      {"a JPEG", "\xff\xd8\xff\xe0\x00\x10JFIF", "not a PNG picture"},
      {"the signature alone", png.substr(0, 8), "a broken PNG picture: "},
      {"the header alone", png.substr(0, 33), "a broken PNG picture: "},
      {"cut in the middle", png.substr(0, png.size() / 2), "a broken PNG picture: "},
      {"damaged pixel data", corrupt, "a broken PNG picture: "},
  };
  for (const Case& c : kCases) {
    std::string error;
    EXPECT_FALSE(decodePicture(bytesOf(c.bytes), 2048, error)) << c.what;
    EXPECT_TRUE(error.starts_with(c.reason)) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(PictureCodecTest, ASideAboveTheLimitIsRefusedAndTheLimitItselfIsKept) {
  struct Case {
    int width, height;
    bool kept;
  };
  // The limit holds for each side, not the area: 64 x 64 passes with 4096 pixels while 65 x 16
  // fails with 1040.
  const Case kCases[] = {{64, 16, true}, {65, 16, false}, {16, 65, false}, {64, 64, true}};
  for (const Case& c : kCases) {
    std::string error;
    auto decoded = decodePicture(bytesOf(encodePng(pattern(c.width, c.height))), 64, error);
    EXPECT_EQ(decoded.has_value(), c.kept) << c.width << " x " << c.height << ": " << error;
    if (!c.kept) {
      EXPECT_EQ(error, "a picture of " + std::to_string(c.width) + " x " +
                           std::to_string(c.height) + " pixels; at most 64 a side");
    }
  }
}

TEST(PictureCodecTest, AHeaderClaimingAHugePictureIsRefusedBeforeAnyPixelIsUnpacked) {
  // A tiny file whose header says 100000 x 100000: it must be refused from the header alone.
  std::string png = encodePng(pattern(2, 2));
  // Writes the highest byte first, as PNG stores numbers: 100000 becomes 00 01 86 a0.
  auto put32 = [&](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xff);
  };
  put32(16, 100000);
  put32(20, 100000);
  // The header chunk's checksum covers its type and data (bytes 12 to 28).
  std::uint32_t crc = 0xffffffffu;
  // Bitwise CRC-32, lowest bit first; 0u - (crc & 1u) is all ones when that bit is set, so the
  // polynomial is mixed in only then. With a stale checksum the file could be refused as broken
  // instead of for its size.
  for (size_t i = 12; i < 29; ++i) {
    crc ^= std::uint8_t(png[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  put32(29, crc ^ 0xffffffffu);
  std::string error;
  EXPECT_FALSE(decodePicture(bytesOf(png), 2048, error));
  EXPECT_EQ(error, "a picture of 100000 x 100000 pixels; at most 2048 a side");
}

TEST(PictureCodecTest, NothingToEncodeGivesNoBytes) {
  EXPECT_TRUE(encodePng(DecodedPicture{}).empty());
  DecodedPicture short_ = pattern(4, 4);
  // 4 x 4 pixels need 64 bytes, so the buffer no longer matches the stated size.
  short_.rgba.resize(10);
  EXPECT_TRUE(encodePng(short_).empty());
}

}  // namespace
}  // namespace engine
