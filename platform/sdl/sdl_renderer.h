#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_draw_list.h"
#include "platform/sdl/frame_view.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace platform {

// Draws one frame with an SDL renderer: the camera's background in the game area (black bars
// around it), the world's quads back to front, the screen items of the render passes, the
// user interface (images simple, sliced and filled, texts, clipped by their masks), then the
// overlay commands (the fader) over everything.
//
// A textured quad is drawn as a rectangle turned and mirrored (SDL_RenderCopyExF with colour and
// alpha modulation), which covers pivots, rotation, scale and flips exactly. Only a skewed quad
// (under a turned, unevenly scaled parent) needs triangles, and only GPU renderers get them:
// SDL's software triangle filler misplaces texels along the diagonal of large quads and can read
// past a texture's end, so the software renderer draws a skewed quad as the rectangle of the same
// width, height and area. Untextured quads are filled rectangles or triangles, which are safe.
class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts);

  // Leaves the frame in the renderer's target; presenting or reading it back is the caller's.
  void drawFrame(const engine::DrawList& list, const engine::UiDrawList& ui, const FrameView& view);
  void drawFrame(const engine::DrawList& list, const FrameView& view) {
    drawFrame(list, engine::UiDrawList{}, view);
  }
  // Quads and screen items drawn in the last frame (quads off screen are skipped).
  size_t drawnCount() const { return drawn_; }

 private:
  void drawWorld(const engine::DrawList& list, const FrameView& view);
  void drawScreenItems(const std::vector<engine::ScreenItem>& items, const FrameView& view);
  void drawScreenItem(const engine::ScreenItem& item, const FrameView& view);
  void drawUiItem(const engine::UiDrawItem& item, const FrameView& view);
  void drawSlicedUiImage(const engine::UiDrawItem& item, const engine::Sprite& sprite,
                         const FrameView& view, SDL_Color color);
  struct Box {
    float left, top, right, bottom;  // target pixels
  };
  enum class Row { Top, Middle, Bottom };
  // Text inside the box: lines aligned across it, the block placed in its row.
  void drawText(const std::string& text, float pixelSize, const Box& box, TextAlign across, Row row,
                SDL_Color color);
  // Limits drawing to the game area, or to its overlap with `screenClip` (screen pixels).
  void setClip(const std::optional<engine::Rect>& screenClip, const FrameView& view);
  // Draws a quad: corners in target pixels (bottom-left, bottom-right, top-right, top-left of the
  // picture piece), uv 0..1 from the picture's bottom-left; no texture means a solid colour.
  void drawQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const engine::Vec2 (&uv)[4],
                SDL_Color color);
  void copyQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const engine::Vec2 (&uv)[4],
                SDL_Color color);
  void fillQuad(const SDL_FPoint (&corners)[4], SDL_Color color);
  void drawTriangles(SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                     const engine::Vec2 (&uv)[4], SDL_Color color);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  bool software_ = false;
  SDL_Rect clip_{};  // the game area
  std::optional<engine::Rect> activeClip_;
  size_t drawn_ = 0;
};

// A colour as SDL takes it: channels clamped to 0..1, then to bytes.
SDL_Color toSdlColor(const engine::Color& c);

}  // namespace platform
