/*
 * Checks that a picture's size can be told from its first bytes, without decoding it. PNG sizes
 * come from the header fields, SVG sizes from the attributes of the opening tag, and whatever
 * gives no usable size yields nullopt.
 */
#include "engine/render/picture_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

// Builds the first 29 bytes of a PNG: signature, chunk length, type and the 13 header bytes. The
// checksum is left off, so the reader must manage without it. The explicit string lengths keep the
// zero bytes, at which a plain literal would end.
std::string pngHead(uint32_t w, uint32_t h) {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  auto be32 = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(char((v >> shift) & 0xff));
  };
  be32(13);
  bytes += "IHDR";
  be32(w);
  be32(h);
  bytes += std::string("\x08\x06\0\0\0", 5);
  return bytes;
}

TEST(PictureHeader, ReadsPixelSizesOfPngAndSvg) {
  // An SVG's own width and height win if they are plain numbers or pixels; otherwise the last two
  // viewBox numbers count, so "-5,-5,120,80" gives 120 x 80. The PNG cut to 20 bytes still has its
  // width (bytes 16 to 19) but no height. A side of 1048576 is still accepted.
  struct Case {
    const char* label;
    std::string head;
    std::optional<PictureSize> expected;
  } cases[] = {
      {"png", pngHead(640, 480), PictureSize{640, 480}},
      {"svg with width and height",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)",
       PictureSize{200, 100}},
      {"svg in pixels, single quotes, after a declaration",
       "<?xml version='1.0'?>\n<!-- drawn by hand -->\n<svg width='64px'\n height='32.5px'>",
       PictureSize{64, 32.5f}},
      {"svg with only a viewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)",
       PictureSize{36, 36}},
      {"svg with percentages falls back to the viewBox",
       R"(<svg width="100%" height="100%" viewBox="-5,-5,120,80">)", PictureSize{120, 80}},
      {"stroke-width is not the width", R"(<svg stroke-width="3" viewBox="0 0 10 20">)",
       PictureSize{10, 20}},
      {"svg without any size", "<svg xmlns=\"http://www.w3.org/2000/svg\">", std::nullopt},
      {"truncated png", pngHead(640, 480).substr(0, 20), std::nullopt},
      {"png of zero width", pngHead(0, 480), std::nullopt},
      {"jpeg", "\xff\xd8\xff\xe0 JFIF", std::nullopt},
      // Sizes no picture has (the first found by the picture fuzzer); the renderer turns sizes
      // into ints, so they must stay finite and well inside that range.
      {"svg of infinite size", R"(<svg width="inf" height="infinity">)", std::nullopt},
      {"svg with an infinite viewBox", R"(<svg viewBox="0 0 inf 10">)", std::nullopt},
      {"svg a billion billion pixels wide", R"(<svg width="1e18" height="10">)", std::nullopt},
      {"png two billion pixels wide", pngHead(0x7fffffff, 10), std::nullopt},
      {"the widest picture", R"(<svg width="1048576" height="1">)", PictureSize{1048576, 1}},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    auto actual = pictureSizeFromBytes(c.head);
    // Has to stop the test on a mismatch, as the comparison below dereferences both optionals.
    ASSERT_EQ(actual.has_value(), c.expected.has_value()) << c.label;
    if (actual) {
      EXPECT_EQ(*actual, *c.expected)
          << c.label << ": got " << actual->width << " x " << actual->height;
    }
  }
}

TEST(PictureHeader, AMissingFileHasNoSize) {
  EXPECT_EQ(readPictureSize("/nonexistent/playtown/picture.png"), std::nullopt);
}

}  // namespace
}  // namespace engine
