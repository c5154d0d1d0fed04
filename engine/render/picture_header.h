#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Pixel size of a picture, read from its header only (no image library, no decoding).
struct PictureSize {
  float width = 0;
  float height = 0;
  bool operator==(const PictureSize&) const = default;
};

// PNG: the IHDR width and height. SVG: the width and height attributes of the root element when
// they are plain numbers or pixels, otherwise the viewBox size. None for anything else.
std::optional<PictureSize> pictureSizeFromBytes(std::string_view head);
// Reads just enough of the file for pictureSizeFromBytes; none when it cannot be read.
std::optional<PictureSize> readPictureSize(const std::filesystem::path& file);

}  // namespace engine
