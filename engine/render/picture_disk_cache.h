#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Rasterising SVG pictures is a large share of the game's start; the rasters are kept on disk
// between runs instead. An entry is found by what it was made from (the picture's bytes, the
// raster size and scale), so an edited picture never shows its old raster. Entries are outside
// bytes like any file: one that is damaged, cut short or made for something else is refused
// and made again, never drawn.
struct RasterKey {
  std::array<uint64_t, 2> contentHash{};  // two independent hashes of the picture's bytes
  uint64_t contentSize = 0;
  int width = 0;  // raster pixels
  int height = 0;
  float scale = 1;  // raster pixels per picture pixel

  bool operator==(const RasterKey&) const = default;
};

RasterKey rasterKeyFor(std::string_view pictureBytes, int width, int height, float scale);

// Rasters larger than this a side are never read or written.
inline constexpr int kLargestCachedRaster = 4096;

// A raster read back: RGBA bytes (one byte a channel, in that order), rows top to bottom, no
// padding between rows.
class RasterPixels {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  const uint8_t* rgba() const { return bytes_.get() + offset_; }

 private:
  friend std::optional<RasterPixels> decodeRasterFile(std::string_view bytes,
                                                      const RasterKey& expected);
  friend class PictureDiskCache;
  static std::optional<RasterPixels> check(std::unique_ptr<uint8_t[]> bytes, size_t size,
                                           const RasterKey& expected);
  int width_ = 0, height_ = 0;
  std::unique_ptr<uint8_t[]> bytes_;  // the whole entry; pixels from offset_
  size_t offset_ = 0;
};

// A cache entry's bytes for the raster `rgba` (width * height * 4 bytes) made under `key`.
std::string encodeRasterFile(const RasterKey& key, const uint8_t* rgba);
// The raster when `bytes` are a whole, undamaged entry made under exactly `expected`.
std::optional<RasterPixels> decodeRasterFile(std::string_view bytes, const RasterKey& expected);

// The folder of entries. Every failure (no folder, a full disk, a read-only home) just means
// the raster is made again.
class PictureDiskCache {
 public:
  // The user's cache folder for the game's pictures: $XDG_CACHE_HOME/playtown/pictures, or
  // ~/.cache/playtown/pictures; empty when neither is known (a relative XDG_CACHE_HOME does not
  // count).
  static std::filesystem::path userFolder();

  explicit PictureDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::optional<RasterPixels> load(const RasterKey& key) const;
  // Writes through a temporary file and a rename, so a reader never sees half an entry.
  bool store(const RasterKey& key, const uint8_t* rgba) const;
  std::filesystem::path fileFor(const RasterKey& key) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
