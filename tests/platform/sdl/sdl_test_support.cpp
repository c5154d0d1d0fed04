/*
 * Reads pixels back from SDL surfaces and saved pictures, compares colours within a tolerance, and
 * gives tests scratch files on disk. A picture is loaded into a surface its object owns, and pixel
 * lookups there go through the same clamped reader that serves bare surfaces.
 */
#include "tests/platform/sdl/sdl_test_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace platform::sdl_test {

// The casts matter because a uint8_t would be streamed as a character, not a number.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
            << ")";
}

bool isNear(Rgba expected, Rgba actual, int tolerance) {
  auto off = [&](uint8_t e, uint8_t a) { return std::abs(int(e) - int(a)) > tolerance; };
  return !(off(expected.r, actual.r) || off(expected.g, actual.g) || off(expected.b, actual.b) ||
           off(expected.a, actual.a));
}

::testing::AssertionResult colorNear(Rgba expected, Rgba actual, int tolerance) {
  if (!isNear(expected, actual, tolerance)) {
    return ::testing::AssertionFailure()
           << "expected " << expected << ", got " << actual << " (tolerance " << tolerance << ")";
  }
  return ::testing::AssertionSuccess();
}

Rgba surfacePixel(SDL_Surface* s, int x, int y) {
  x = std::clamp(x, 0, s->w - 1);
  y = std::clamp(y, 0, s->h - 1);
  SDL_LockSurface(s);
  // Rows are stepped by pitch, in bytes, since SDL may pad them beyond width times pixel size.
  const auto* row = static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch;
  Uint32 value = 0;
  const int bpp = s->format->BytesPerPixel;
  std::copy_n(row + ptrdiff_t(x) * bpp, std::min(bpp, 4), reinterpret_cast<uint8_t*>(&value));
  SDL_UnlockSurface(s);
  Rgba c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

std::optional<PngPixels> PngPixels::load(const std::filesystem::path& png) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return std::nullopt;
  // Conversion makes a second surface, so the loaded one is freed whether or not it succeeds.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  return PngPixels(rgba);
}

PngPixels::PngPixels(PngPixels&& other) noexcept : surface_(other.surface_) {
  // Leaves the moved-from object nothing to free; its size and pixels must not be asked for
  // afterwards.
  other.surface_ = nullptr;
}

PngPixels::~PngPixels() {
  if (surface_) SDL_FreeSurface(surface_);
}

int PngPixels::width() const {
  return surface_->w;
}
int PngPixels::height() const {
  return surface_->h;
}
Rgba PngPixels::at(int x, int y) const {
  return surfacePixel(surface_, x, y);
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "playtown-sdl-XXXXXX").string();
  // mkdtemp replaces the X's in place, so path_ is taken from the buffer only after the call.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& text) const {
  const std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes as this statement ends, so the text can be read back straight
  // away.
  std::ofstream(file, std::ios::binary) << text;
}

std::filesystem::path contentFolder() {
  return std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "content";
}

}  // namespace platform::sdl_test
