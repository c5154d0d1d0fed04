/*
 * Turns picture paths into SDL textures and keeps them for later draws. picture() finds or loads
 * the path's entry, then hands out the bitmap uploaded at load time, an SVG raster for the asked
 * scale, or the checker. An SVG raster is looked for in memory, then in the disk cache, and only
 * then rendered from the kept text. useClock_ stamps raster uses and beginFrame() copies it to
 * frameStart_, which lets trimming tell this frame's rasters from older ones. beginFrame()
 * destroys textures, so it belongs between frames.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/picture_header.h"
#include "engine/render/runtime_pictures.h"

namespace platform {
namespace {

// Checker of the placeholder: cells of this many texels, this many cells a side. Drawn with
// nearest sampling, so it stays crisp at any size.
constexpr int kCheckerCell = 8;
constexpr int kCheckerCells = 4;

bool isSvgPath(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // tolower needs the unsigned char: a negative char, as in a UTF-8 name, would be undefined
  // behaviour.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".svg";
}

bool readWholeFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int svgScaleStepFor(float scale) {
  // Written as a negation so that NaN also ends here and never reaches the logarithm.
  if (!(scale > 0)) return kSmallestSvgStep;
  // A hair below an exact step still counts as that step: float noise in a drawn size must
  // not double the raster.
  constexpr float kSlack = 1e-4f;
  // Scale 1.5 gives log(1.5) / log(1.25) = 1.82, so step 2 and a raster scale of 1.5625.
  int step = int(std::ceil(std::log(scale) / std::log(kSvgScaleStep) - kSlack));
  return std::max(step, kSmallestSvgStep);
}

float svgStepScale(int step) {
  return std::pow(kSvgScaleStep, float(step));
}

// Scale 3 goes 1, 2, 4 and returns 4; anything up to 1 returns 1. The pixel limit only serves to
// end the doubling for huge scales.
float wholeBorderScaleFor(float scale) {
  float k = 1;
  while (k < scale && k < float(kLargestRasterPixels)) k *= 2;
  return k;
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot,
                           std::filesystem::path rasterCacheFolder)
    : renderer_(renderer),
      contentRoot_(std::move(contentRoot)),
      disk_(std::move(rasterCacheFolder)) {}

// The renderer must still exist here, because SDL_DestroyRenderer frees its textures itself.
TextureCache::~TextureCache() {
  for (auto& [path, e] : entries_) {
    if (e.bitmap) SDL_DestroyTexture(e.bitmap);
    for (SizedRaster& r : e.rasters) SDL_DestroyTexture(r.texture);
  }
  if (placeholder_) SDL_DestroyTexture(placeholder_);
}

// Takes over the surface and frees it on failure too, so callers read its size before the call and
// never touch it afterwards.
SDL_Texture* TextureCache::upload(SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ++texturesMade_;
  return t;
}

SDL_Texture* TextureCache::placeholder() {
  if (placeholder_) return placeholder_;
  const int side = kCheckerCell * kCheckerCells;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
  const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
  for (int cy = 0; cy < kCheckerCells; ++cy) {
    for (int cx = 0; cx < kCheckerCells; ++cx) {
      SDL_Rect cell{cx * kCheckerCell, cy * kCheckerCell, kCheckerCell, kCheckerCell};
      SDL_FillRect(s, &cell, (cx + cy) % 2 == 0 ? magenta : white);
    }
  }
  placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (placeholder_) {
    SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
  }
  return placeholder_;
}

// Fills a fresh entry by one of three routes: run-time pixels, SVG text, or a bitmap file. Bitmaps
// become textures at once; an SVG only gets its text and natural size, since its raster scale is
// unknown until it is drawn.
void TextureCache::loadInto(Entry& e, const std::string& path) {
  const std::filesystem::path file = contentRoot_ / path;
  if (engine::RuntimePictures::isRuntimePath(path)) {
    // Pixels made while the game runs (already decoded and checked), not a file.
    const engine::DecodedPicture* pixels = engine::RuntimePictures::instance().pixels(path);
    if (pixels) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<uint8_t*>(pixels->rgba.data()), pixels->width, pixels->height, 32,
          pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
      if (s) {
        e.width = s->w;
        e.height = s->h;
        // The surface borrows the run-time pixels, but the texture gets its own copy.
        e.bitmap = upload(s);
      }
    }
    e.missing = e.bitmap == nullptr;
  } else if (isSvgPath(path)) {
    e.svg = true;
    if (readWholeFile(file, e.svgText)) {
      if (auto size = engine::pictureSizeFromBytes(e.svgText)) {
        e.width = int(std::ceil(size->width));
        e.height = int(std::ceil(size->height));
      } else if (e.svgText.find("<svg") == std::string::npos) {
        // Not SVG at all. (SDL_image's parser also leaks a little on such text.)
      } else if (SDL_RWops* rw = SDL_RWFromConstMem(e.svgText.data(), int(e.svgText.size()))) {
        // No usable width, height or viewBox: ask the rasteriser what it makes of it.
        if (SDL_Surface* s = IMG_LoadSVG_RW(rw)) {
          e.width = s->w;
          e.height = s->h;
          SDL_FreeSurface(s);
        }
        SDL_RWclose(rw);
      }
    }
    // A failed read or an unusable size leaves 0 here. An SVG that has a size but cannot be
    // rendered is found out later, in rasterFor().
    e.missing = e.width <= 0 || e.height <= 0;
  } else if (SDL_Surface* s = IMG_Load(file.string().c_str())) {
    e.width = s->w;
    e.height = s->h;
    e.bitmap = upload(s);
    e.missing = e.bitmap == nullptr;
  } else {
    e.missing = true;
  }
  if (e.missing) {
    e.svgText.clear();
    engine::logWarning("assets", "assets: missing picture " + path);
  }
}

TextureCache::Entry& TextureCache::entry(const std::string& path) {
  auto it = entries_.find(path);
  if (it != entries_.end()) return it->second;
  // The entry is stored before loading, so a failure is remembered and not retried on each draw.
  // References into an unordered_map survive later insertions; only the erase in beginFrame() ends
  // them.
  Entry& e = entries_[path];
  loadInto(e, path);
  return e;
}

SDL_Texture* TextureCache::rasterFor(Entry& e, const std::string& path, float scale, Raster fit) {
  // Keep the longer side within what every GPU takes.
  const float longest = float(std::max(e.width, e.height));
  float k = 1;
  if (fit == Raster::WholeBorders) {
    k = wholeBorderScaleFor(scale);
    while (k > 1 && longest * k > float(kLargestRasterPixels)) k /= 2;
  } else {
    int step = svgScaleStepFor(scale);
    // A 3000 pixel side at scale 2 starts at step 4 (2.44, 7324 pixels) and drops to step 1 (1.25,
    // 3750 pixels).
    while (step > kSmallestSvgStep && longest * svgStepScale(step) > float(kLargestRasterPixels)) {
      --step;
    }
    k = svgStepScale(step);
  }
  for (SizedRaster& r : e.rasters) {
    // Exact float comparison works because equal steps, or equal powers of two, always compute the
    // same k.
    if (r.scale == k) {
      r.lastUse = ++useClock_;
      return r.texture;
    }
  }
  const int w = std::max(1, int(std::ceil(float(e.width) * k)));
  const int h = std::max(1, int(std::ceil(float(e.height) * k)));
  SDL_Texture* made = rasterise(e, w, h, k);
  if (!made) {
    // Readable header but no picture came out: treat it as missing from now on.
    e.missing = true;
    engine::logWarning("assets", "assets: missing picture " + path);
    return nullptr;
  }
  // The fresh stamp is above frameStart_, so the trim that follows cannot free the raster about to
  // be returned.
  e.rasters.push_back({k, made, ++useClock_});
  trim(e);
  return made;
}

SDL_Texture* TextureCache::rasterise(Entry& e, int width, int height, float scale) {
  const bool cached = !disk_.folder().empty();
  const engine::RasterKey key =
      cached ? engine::rasterKeyFor(e.svgText, width, height, scale) : engine::RasterKey{};
  if (cached) {
    if (auto pixels = disk_.load(key)) {
      // SDL only reads the pixels, which outlive the surface.
      SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels->rgba()), width, height,
                                             32, width * 4, SDL_PIXELFORMAT_RGBA32);
      if (SDL_Texture* t = s ? upload(s) : nullptr) {
        ++rastersFromDisk_;
        return t;
      }
    }
  }
  SDL_Surface* s = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(e.svgText.data(), int(e.svgText.size()))) {
    s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
  }
  if (!s) return nullptr;
  // The disk cache is read back as width by height pixels, so a raster of any other size must not
  // be stored under this key.
  if (cached && s->w == width && s->h == height) {
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba && SDL_LockSurface(rgba) == 0) {
      std::vector<uint8_t> packed(size_t(width) * size_t(height) * 4);
      // Rows are copied one by one because a surface's pitch may include padding, while the stored
      // form is exactly width * 4 bytes a row.
      for (int y = 0; y < height; ++y) {
        std::memcpy(packed.data() + size_t(y) * size_t(width) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(width) * 4);
      }
      SDL_UnlockSurface(rgba);
      disk_.store(key, packed.data());
    }
    // Only a converted copy is freed here; s itself is still needed by upload(), which frees it.
    if (rgba && rgba != s) SDL_FreeSurface(rgba);
  }
  return upload(s);
}

void TextureCache::trim(Entry& e) {
  while (e.rasters.size() > kSvgSizesKept) {
    auto oldest = std::min_element(
        e.rasters.begin(), e.rasters.end(),
        [](const SizedRaster& a, const SizedRaster& b) { return a.lastUse < b.lastUse; });
    // When even the oldest raster was used this frame, all the others were too. A picture drawn at
    // four sizes in one frame therefore keeps four until the next beginFrame().
    if (oldest->lastUse > frameStart_) return;  // drawn this frame: may still be queued
    SDL_DestroyTexture(oldest->texture);
    e.rasters.erase(oldest);
  }
}

void TextureCache::beginFrame() {
  // Must come before the trimming: it makes all existing stamps count as an earlier frame's, so
  // trim() may free them.
  frameStart_ = useClock_;
  for (auto& [path, e] : entries_) {
    if (e.rasters.size() > kSvgSizesKept) trim(e);
  }
  // A picture made at run time and released since is drawn no more (a new download replaced
  // it): its texture goes with it. Nothing of the last frame is still queued at this point.
  std::erase_if(entries_, [](auto& entry) {
    auto& [path, e] = entry;
    if (!engine::RuntimePictures::isRuntimePath(path) ||
        engine::RuntimePictures::instance().pixels(path)) {
      return false;
    }
    // Run-time entries never have SVG rasters, whatever their extension, because loadInto() tests
    // for them first. One requested before its pixels existed is dropped here too if they are
    // still absent, so the next request loads it afresh.
    if (e.bitmap) SDL_DestroyTexture(e.bitmap);
    return true;
  });
}

PictureTexture TextureCache::picture(const std::string& path, float scale, Raster fit) {
  Entry& e = entry(path);
  SDL_Texture* t = nullptr;
  // rasterFor() can still return null and mark the entry missing, in which case this same call
  // falls through to the checker.
  if (!e.missing) t = e.svg ? rasterFor(e, path, scale, fit) : e.bitmap;
  if (t) return {t, false};
  return {placeholder(), true};
}

// Loads the picture if needed, but never rasterises an SVG at a drawn size. A missing picture
// reports 8 * 4 = 32 pixels a side.
std::pair<int, int> TextureCache::naturalSize(const std::string& path) {
  Entry& e = entry(path);
  if (e.missing) return {kCheckerCell * kCheckerCells, kCheckerCell * kCheckerCells};
  return {e.width, e.height};
}

}  // namespace platform
