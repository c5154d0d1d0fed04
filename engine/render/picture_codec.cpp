/*
 * Turns PNG bytes into RGBA pixels and back with libpng's simplified API. Decoding runs in two
 * stages: the header is parsed first and the size judged by it, then the pixels are unpacked into
 * a buffer made for that size. Encoding asks libpng for the size first and writes on a second
 * call. Each png_image is released on every way out.
 */
#include "engine/render/picture_codec.h"

#include <png.h>

#include <cstring>

namespace engine {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// libpng's own messages are short and plain; keep them one clean line all the same.
std::string messageOf(const png_image& image) {
  // The unsigned copy keeps bytes from 0x80 up from comparing as negative and so as control
  // characters. Line breaks and other control characters become '?'.
  std::string out;
  for (const char* c = image.message; *c != '\0' && out.size() < 120; ++c) {
    const auto u = static_cast<unsigned char>(*c);
    out += (u < 0x20 || u == 0x7f) ? '?' : *c;
  }
  return out.empty() ? "unreadable" : out;
}

}  // namespace

std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes, int maxSide,
                                            std::string& error) {
  // The length is tested first so that memcmp never reads past a short input.
  if (bytes.size() < sizeof kPngSignature ||
      std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
    error = "not a PNG picture";
    return std::nullopt;
  }
  // libpng wants the structure zeroed and its version set before the first call.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = "a broken PNG picture: " + messageOf(image);
    png_image_free(&image);
    return std::nullopt;
  }
  if (image.width == 0 || image.height == 0 || image.width > png_uint_32(maxSide) ||
      image.height > png_uint_32(maxSide)) {
    error = "a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
            " pixels; at most " + std::to_string(maxSide) + " a side";
    png_image_free(&image);
    return std::nullopt;
  }
  // The format must be set before PNG_IMAGE_SIZE, which derives the byte count from it: 3 x 2
  // pixels give 24 bytes. libpng converts grey, palette and 16-bit pictures to this layout.
  image.format = PNG_FORMAT_RGBA;
  DecodedPicture picture;
  picture.width = int(image.width);
  picture.height = int(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    error = "a broken PNG picture: " + messageOf(image);
    png_image_free(&image);
    return std::nullopt;
  }
  png_image_free(&image);
  return picture;
}

std::string encodePng(const DecodedPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < size_t(picture.width) * size_t(picture.height) * 4) {
    return {};
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(picture.width);
  image.height = png_uint_32(picture.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only works out the size needed; the second call does the writing.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  // The second call puts the number of bytes really written into `size`.
  out.resize(size);
  png_image_free(&image);
  return out;
}

}  // namespace engine
