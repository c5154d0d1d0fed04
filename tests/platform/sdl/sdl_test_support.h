#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

struct SDL_Surface;

namespace platform::sdl_test {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgba& c);

// Each channel within `tolerance` (blending and filtering round differently per renderer).
bool isNear(Rgba expected, Rgba actual, int tolerance = 3);
// The same as an assertion that says what it saw; too slow for scanning whole pictures.
::testing::AssertionResult colorNear(Rgba expected, Rgba actual, int tolerance = 3);

// A pixel of a surface, from its top-left; clamped to the surface.
Rgba surfacePixel(SDL_Surface* surface, int x, int y);

// The pixels of a saved PNG, read back with SDL_image.
class PngPixels {
 public:
  // None when the file cannot be read as a picture.
  static std::optional<PngPixels> load(const std::filesystem::path& png);
  PngPixels(PngPixels&& other) noexcept;
  PngPixels& operator=(PngPixels&&) = delete;
  ~PngPixels();

  int width() const;
  int height() const;
  // From the picture's top-left, as image viewers count.
  Rgba at(int x, int y) const;

 private:
  explicit PngPixels(SDL_Surface* rgba) : surface_(rgba) {}
  SDL_Surface* surface_;
};

// A fresh folder for one test, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes `text` into the file `name` inside the folder, making sub-folders.
  void write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// The repository's content folder, where the committed pictures are.
std::filesystem::path contentFolder();

}  // namespace platform::sdl_test
