/*
 * Saves drawn frames as PNG files, either read back from a live renderer or drawn in memory.
 * SurfaceCanvas owns a surface, a software renderer on it, and the caches and drawer that use that
 * renderer; draw() fills the surface and savePng() writes it. renderWorldToPng() runs the whole
 * path for one world. Failures come back as a false or null result with a message in `error`.
 */
#include "platform/sdl/screenshot.h"

#include <SDL_image.h>

#include "engine/core/asset_store.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace platform {
namespace {

// Larger canvases than this are surely a mistake on the command line (and 64 MB each).
constexpr int kLargestCanvasSide = 8192;

bool writePng(SDL_Surface* surface, const std::filesystem::path& png, std::string& error) {
  std::error_code ec;
  // The error code keeps this from throwing. It is not looked at, because a folder that could not
  // be made shows up as a failed save below.
  if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
  if (IMG_SavePNG(surface, png.string().c_str()) != 0) {
    error = "cannot write " + png.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace

bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& png, std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = std::string("cannot read the frame size: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("cannot make a picture for the screenshot: ") + SDL_GetError();
    return false;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  // Reads in the same RGBA32 format the surface was made with, using the surface's own pitch as
  // the row length.
  bool ok =
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (!ok) error = std::string("cannot read the frame back: ") + SDL_GetError();
  // The PNG is written only after a good read, so a read error is not overwritten by a later one.
  // The surface is freed on both outcomes.
  ok = ok && writePng(s, png, error);
  SDL_FreeSurface(s);
  return ok;
}

std::unique_ptr<SurfaceCanvas> SurfaceCanvas::create(int width, int height,
                                                     const std::filesystem::path& contentRoot,
                                                     std::string& error) {
  // Checked before the canvas is constructed, so a bad size starts no library.
  if (width <= 0 || height <= 0 || width > kLargestCanvasSide || height > kLargestCanvasSide) {
    error = "a picture size must be 1 to " + std::to_string(kLargestCanvasSide) +
            " pixels a side, not " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  // Owned from the start, so each early return below runs the destructor, which copes with a
  // half-built canvas. The constructor is private, which rules out std::make_unique.
  std::unique_ptr<SurfaceCanvas> c(new SurfaceCanvas());
  if (!c->libraries_.ok()) {
    error = c->libraries_.error();
    return nullptr;
  }
  // The software renderer's own texture format: copies into it need no conversion.
  c->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // A failed surface leaves renderer_ null too, so the one check below covers both failures.
  if (c->surface_) c->renderer_ = SDL_CreateSoftwareRenderer(c->surface_);
  if (!c->renderer_) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return nullptr;
  }
  c->textures_ = std::make_unique<TextureCache>(c->renderer_, contentRoot);
  c->texts_ = std::make_unique<TextCache>(c->renderer_);
  // Built last because it takes both caches by reference; the destructor drops it first for the
  // same reason.
  c->drawer_ = std::make_unique<SdlRenderer>(c->renderer_, *c->textures_, *c->texts_);
  return c;
}

SurfaceCanvas::~SurfaceCanvas() {
  // Textures belong to the renderer: free them before it goes.
  drawer_.reset();
  texts_.reset();
  textures_.reset();
  // The software renderer draws into surface_, so it must go before the surface does.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SurfaceCanvas::draw(const engine::DrawList& list, const engine::UiDrawList& ui,
                         int screenWidth, int screenHeight) {
  // The canvas is the target and the screen size sets the aspect: a 1600x800 screen on an 800x600
  // canvas is drawn into 800x400, with 100 pixel bars above and below.
  drawer_->drawFrame(list, ui, FrameView::fit(surface_->w, surface_->h, screenWidth, screenHeight));
  // SDL may queue drawing commands; flushing puts them into the surface's pixels, which savePng()
  // reads directly.
  SDL_RenderFlush(renderer_);
}

bool SurfaceCanvas::savePng(const std::filesystem::path& png, std::string& error) const {
  return writePng(surface_, png, error);
}

bool renderWorldToPng(engine::World& world, const std::filesystem::path& png, int width, int height,
                      std::string& error) {
  // Made before the world is touched, so a failure here leaves the world without a new
  // RenderSystem.
  auto canvas =
      SurfaceCanvas::create(width, height, engine::AssetStore::instance().contentRoot(), error);
  if (!canvas) return false;
  engine::RenderSystem& render = engine::RenderSystem::of(world);
  // Built now rather than taken from the end of the last frame: the world may never have
  // stepped with a RenderSystem in it.
  render.rebuild();
  const engine::Screen& screen = engine::Screen::of(world);
  canvas->draw(render.drawList(), engine::buildUiDrawList(world), screen.width(), screen.height());
  return canvas->savePng(png, error);
}

}  // namespace platform
