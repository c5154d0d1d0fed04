#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/picture_disk_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

// SVG pictures are rasterised at the size they are drawn, rounded up to the next power of this
// factor so that a growing or shrinking picture (a tween) re-rasterises only every 25 %.
inline constexpr float kSvgScaleStep = 1.25f;
// Step numbers of the factor: 1.25^-12 is about 7 % of a picture's own size, small enough for
// anything on screen; larger rasters are capped by kLargestRasterPixels instead.
inline constexpr int kSmallestSvgStep = -12;
// Textures beyond this many pixels a side are refused by some GPUs; 4096 is safe everywhere.
inline constexpr int kLargestRasterPixels = 4096;

// The step whose scale 1.25^step is the smallest one at or above `scale`, so a picture is never
// drawn blurrier than its raster. Non-positive or tiny scales give kSmallestSvgStep.
int svgScaleStepFor(float scale);
float svgStepScale(int step);
// For pictures whose borders must stay on whole texels (sliced sprites): the smallest power of
// two at or above both `scale` and 1, so a border of whole picture pixels is whole texels too.
float wholeBorderScaleFor(float scale);

// A picture ready to draw, owned by the cache.
struct PictureTexture {
  SDL_Texture* texture = nullptr;
  bool placeholder = false;  // the picture could not be read; a checker stands in
};

// Loads pictures by path relative to the content folder, once: PNG (and any other bitmap
// SDL_image reads) as they are; SVG rasterised per drawn size, keeping a few sizes per picture.
// A picture that cannot be read logs "assets: missing picture <path>" once and draws as a
// magenta and white checker. Textures belong to the renderer given and die with the cache.
// Given a folder, SVG rasters are also kept there between runs (see PictureDiskCache) and read
// back instead of rasterised again.
class TextureCache {
 public:
  // Raster sizes kept per SVG; the least recently drawn one goes when another is needed.
  static constexpr size_t kSvgSizesKept = 3;

  TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot,
               std::filesystem::path rasterCacheFolder = {});
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // How an SVG's drawn scale becomes a raster scale.
  enum class Raster { Steps, WholeBorders };

  // The picture for drawing at `scale` target pixels per picture pixel (SVGs only; bitmaps are
  // drawn as they are): rasterised at the next step up, or with whole borders. Never null: a
  // missing picture gives the placeholder.
  PictureTexture picture(const std::string& path, float scale = 1, Raster fit = Raster::Steps);
  // The picture's own size in pixels (an SVG's width and height, a bitmap's size); the
  // placeholder's size for a missing picture.
  std::pair<int, int> naturalSize(const std::string& path);
  SDL_Texture* placeholder();
  // Marks a new frame. Rasters drawn in the current frame are never freed (a queued draw may
  // still use them); sizes beyond kSvgSizesKept are trimmed here instead.
  void beginFrame();

  // Rasters and bitmaps made so far, for tests and benchmarks.
  size_t texturesMade() const { return texturesMade_; }
  // SVG rasters read back from the raster folder instead of rasterised.
  size_t rastersFromDisk() const { return rastersFromDisk_; }

 private:
  struct SizedRaster {
    float scale = 1;  // raster pixels per picture pixel
    SDL_Texture* texture = nullptr;
    uint64_t lastUse = 0;
  };
  struct Entry {
    bool missing = false;
    bool svg = false;
    std::string svgText;
    int width = 0, height = 0;         // natural size
    SDL_Texture* bitmap = nullptr;     // non-SVG pictures
    std::vector<SizedRaster> rasters;  // SVG sizes, at most kSvgSizesKept
  };

  Entry& entry(const std::string& path);
  void loadInto(Entry& e, const std::string& path);
  SDL_Texture* rasterFor(Entry& e, const std::string& path, float scale, Raster fit);
  SDL_Texture* upload(SDL_Surface* surface);
  SDL_Texture* rasterise(Entry& e, int width, int height, float scale);
  void trim(Entry& e);

  SDL_Renderer* renderer_;
  std::filesystem::path contentRoot_;
  engine::PictureDiskCache disk_;
  std::unordered_map<std::string, Entry> entries_;
  SDL_Texture* placeholder_ = nullptr;
  uint64_t useClock_ = 0;
  uint64_t frameStart_ = 0;  // useClock_ when the frame began
  size_t texturesMade_ = 0;
  size_t rastersFromDisk_ = 0;
};

}  // namespace platform
