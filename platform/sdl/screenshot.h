#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/render/draw_list.h"
#include "platform/sdl/frame_view.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_renderer.h"

namespace engine {
class World;
}

namespace platform {

// Saves what `renderer` has drawn since its last present (the whole target, bars included) as
// a PNG. False with `error` set when it cannot be read back or written.
bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& png, std::string& error);

// Draws frames into memory with SDL's software renderer: no display, no video driver, no GPU.
// Used by the headless screenshot, the tests and the benchmarks. Caches live as long as it does.
class SurfaceCanvas {
 public:
  // Null with `error` set when SDL or its picture and font libraries cannot start. Pictures
  // are read relative to `contentRoot`.
  static std::unique_ptr<SurfaceCanvas> create(int width, int height,
                                               const std::filesystem::path& contentRoot,
                                               std::string& error);
  ~SurfaceCanvas();
  SurfaceCanvas(const SurfaceCanvas&) = delete;
  SurfaceCanvas& operator=(const SurfaceCanvas&) = delete;

  // Draws the lists as the engine screen of the given size would show them, letterboxed into
  // the canvas when the aspects differ, and finishes the drawing.
  void draw(const engine::DrawList& list, const engine::UiDrawList& ui, int screenWidth,
            int screenHeight);
  void draw(const engine::DrawList& list, int screenWidth, int screenHeight) {
    draw(list, engine::UiDrawList{}, screenWidth, screenHeight);
  }
  bool savePng(const std::filesystem::path& png, std::string& error) const;

  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }
  TextureCache& textures() { return *textures_; }
  const SdlRenderer& sdlRenderer() const { return *drawer_; }

 private:
  SurfaceCanvas() : libraries_(0) {}

  SdlLibraries libraries_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<SdlRenderer> drawer_;
};

// The headless screenshot: draws the world's current frame (its renderers, user-interface
// items and overlays, as the window would) into a `width` x `height` PNG. Pictures come from the
// asset store's content folder. Needs no display. False with `error` set on failure; the world
// is not changed beyond gaining a RenderSystem when it had none.
bool renderWorldToPng(engine::World& world, const std::filesystem::path& png, int width, int height,
                      std::string& error);

}  // namespace platform
