#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A picture's pixels: rows from the top, four bytes a pixel (red, green, blue, alpha; alpha not
// premultiplied).
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes a PNG picture from bytes that came from outside (a server). A picture wider or taller
// than `maxSide` pixels is refused from its header, before any pixel is unpacked, so a small
// file cannot make us unpack a huge one. Anything that is not a whole, readable PNG gives
// nullopt and a one-line reason in `error`; nothing is ever half decoded.
std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes, int maxSide,
                                            std::string& error);

// The picture as PNG bytes (for the development promotion server and tests); empty when it
// cannot be written (no pixels, or fewer bytes than its size needs).
std::string encodePng(const DecodedPicture& picture);

}  // namespace engine
