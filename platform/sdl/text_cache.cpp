#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"

namespace platform {
namespace {

// Sizes outside this range are clamped: below it text is unreadable, above it one glyph would
// outgrow a texture.
constexpr int kSmallestPixelSize = 4;
constexpr int kLargestPixelSize = 512;

}  // namespace

std::filesystem::path findGameFont() {
  std::error_code ec;
  for (const char* file : kFontCandidates) {
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(fontFile.empty() ? findGameFont() : std::move(fontFile)) {
  if (fontFile_.empty()) {
    engine::logWarning("text", "text: no font found; install fonts-comfortaa or fonts-dejavu-core");
    reportedFailure_ = true;
  }
}

TextCache::~TextCache() {
  for (auto& [key, e] : texts_) SDL_DestroyTexture(e.text.texture);
  // The font library may already be stopped when the last cache goes; closing fonts then
  // would touch freed state.
  if (TTF_WasInit() > 0) {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  }
}

TTF_Font* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  // SDL_ttf sizes are points at 72 dots per inch, which is one pixel per point.
  TTF_Font* f = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
  if (!f) {
    if (!reportedFailure_) {
      engine::logWarning("text",
                         "text: cannot open font " + fontFile_.string() + ": " + TTF_GetError());
      reportedFailure_ = true;
    }
    return nullptr;
  }
  fonts_.emplace(pixelSize, f);
  return f;
}

const TextCache::Text* TextCache::text(const std::string& text, int pixelSize, int wrapWidth,
                                       TextAlign align) {
  if (text.empty() || fontFile_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, kSmallestPixelSize, kLargestPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  std::string key = std::to_string(pixelSize) + ' ' + std::to_string(wrapWidth) + ' ' +
                    std::to_string(int(align)) + ' ' + text;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastFrame = frame_;
    return &it->second.text;
  }
  TTF_Font* f = font(pixelSize);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                             : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(wrapWidth));
  if (!s) return nullptr;  // e.g. text made only of line breaks
  Entry e;
  e.text.width = s->w;
  e.text.height = s->h;
  e.text.texture = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!e.text.texture) return nullptr;
  SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
  e.lastFrame = frame_;
  return &texts_.emplace(std::move(key), e).first->second.text;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastFrame > kFramesKept) {
      SDL_DestroyTexture(it->second.text.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
