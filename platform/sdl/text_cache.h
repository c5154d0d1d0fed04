#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

enum class TextAlign { Left, Center, Right };

// Rounded, friendly faces first; DejaVu (always installed with the SDL packages' fonts) last.
inline constexpr const char* kFontCandidates[] = {
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// The first installed font of kFontCandidates; empty when none is.
std::filesystem::path findGameFont();

// Renders text with the game font. Text is rendered white and tinted when drawn, so textures
// are kept per (text, pixel size, wrap width, alignment): a label whose colour or alpha is
// tweened reuses one texture instead of making one per frame.
class TextCache {
 public:
  // Textures not drawn for this many frames are freed (a counter, a changing score...).
  static constexpr uint64_t kFramesKept = 120;

  struct Text {
    SDL_Texture* texture = nullptr;  // owned by the cache
    int width = 0;
    int height = 0;
  };

  // `fontFile` empty means findGameFont().
  explicit TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile = {});
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of `text` at `pixelSize` (the font's em height in target pixels), wrapped at
  // `wrapWidth` pixels (0: one line per newline only). Null for empty text or without a font;
  // the first failure logs one line.
  const Text* text(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);
  // Frees what has not been drawn lately; call once a frame.
  void endFrame();
  bool hasFont() const { return !fontFile_.empty(); }
  size_t cachedCount() const { return texts_.size(); }

 private:
  struct Entry {
    Text text;
    uint64_t lastFrame = 0;
  };
  TTF_Font* font(int pixelSize);

  SDL_Renderer* renderer_;
  std::filesystem::path fontFile_;
  std::unordered_map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> texts_;
  uint64_t frame_ = 0;
  bool reportedFailure_ = false;
};

}  // namespace platform
