// Any bytes as a cached raster: the cache refuses them or gives exactly the raster size it was
// asked for, and reading through the cache's folder behaves the same as decoding the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/picture_disk_cache.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The key of the committed seed: a 4 x 3 raster of this picture at scale 1.
  static const engine::RasterKey key = engine::rasterKeyFor(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"3\"/>", 4, 3, 1);
  const std::string bytes(fuzz::asText(data, size));
  const auto decoded = engine::decodeRasterFile(bytes, key);
  if (decoded && (decoded->width() != 4 || decoded->height() != 3)) std::abort();
  const engine::PictureDiskCache cache(fuzz::scratchFolder() / "pictures");
  fuzz::writeScratchFile("pictures/" + cache.fileFor(key).filename().string(), bytes);
  const auto loaded = cache.load(key);
  if (loaded.has_value() != decoded.has_value()) std::abort();
  if (loaded) {
    // Touch every pixel: a wrong offset or length would read outside the bytes.
    unsigned sum = 0;
    for (size_t i = 0; i < size_t(4 * 3 * 4); ++i) sum += loaded->rgba()[i];
    if (sum == ~0u) std::abort();
  }
  return 0;
}
