#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/render/screen.h"
#include "platform/sdl/frame_memory.h"
#include "platform/sdl/sdl_input_feed.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_renderer.h"

namespace engine {
class World;
}

namespace platform {

// What the app's command line decides about the window (--screen WxH, --fullscreen).
struct WindowOptions {
  int width = engine::Screen::kDefaultWidth;  // window size in points
  int height = engine::Screen::kDefaultHeight;
  bool fullscreen = false;
  std::string title = "Playtown";
  // Width over height of the game area; the rest of the window is black bars.
  float gameAspect = float(engine::Screen::kDefaultWidth) / float(engine::Screen::kDefaultHeight);
  // An SDL render driver name ("opengl", "software"...); empty picks the best accelerated one
  // and falls back to software.
  std::string renderDriver;
  bool vsync = true;
  // Pictures are read relative to this folder.
  std::filesystem::path contentRoot = "content";
  // Where SVG rasters are kept between runs; empty keeps none.
  std::filesystem::path rasterCacheFolder;
};

// The game in a desktop window: a landscape, resizable window, letterboxed to the game's aspect,
// at 60 frames a second (vsync where the display gives it, a frame limiter otherwise). Mouse,
// fingers and Escape feed the world's Input; F11 toggles fullscreen; the close button ends run().
// The engine Screen follows the game area's pixel size, so the camera and user interface lay
// out for what is actually shown. A frame that would draw exactly what is already shown is not
// drawn or presented (the simulation still steps), so an idle window costs next to nothing.
class SdlWindow {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  // Null with `error` set when no window or renderer can be made (no display, say).
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Runs frames until the window closes or `keepRunning` (asked once a frame) says no, then
  // tells the world's AppContext that the app is closing.
  void run(engine::World& world, const std::function<bool()>& keepRunning = {});
  // One frame: events, World::step with the real time since the last frame, draw and present
  // when the picture changed, and the wait that keeps 60 frames a second. False once the window
  // has been asked to close.
  bool runFrame(engine::World& world);
  void requestClose() { closing_ = true; }
  bool closing() const { return closing_; }

  // Draws the world's current frame again and saves it (bars included) as a PNG.
  bool saveScreenshot(engine::World& world, const std::filesystem::path& png, std::string& error);
  void toggleFullscreen();

  const WindowLayout& layout() const { return feed_.layout(); }
  const char* rendererName() const { return rendererName_.c_str(); }
  bool vsyncActive() const { return vsync_; }
  bool frameLimiterActive() const { return limiter_; }
  // Frames drawn and presented so far (frames showing nothing new are not).
  long framesPresented() const { return framesPresented_; }
  // Seconds from the window's first frame start to its first present returning.
  double firstFrameSeconds() const { return firstFrameSeconds_; }
  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  explicit SdlWindow(const WindowOptions& options);
  bool create(std::string& error);
  void updateLayout();
  // Sets the world's Screen to the game area's size when it differs.
  void syncScreen(engine::World& world) const;
  void handleEvents(engine::World& world);
  FrameView currentView(engine::World& world) const;
  void draw(engine::World& world);
  // Draws the frame when it differs from what is shown; true when it did.
  bool drawIfChanged(engine::World& world);
  void waitForNextFrame();
  // A frame that presented nothing gets no vsync wait: it waits out its own period instead.
  void waitOutFrame(Uint64 frameStart) const;

  WindowOptions options_;
  SdlLibraries libraries_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<SdlRenderer> drawer_;
  SdlInputFeed feed_;
  engine::UiDrawList ui_;  // rebuilt every frame; kept for its storage
  FrameMemory shown_;      // what the window shows now
  std::string rendererName_;
  bool closing_ = false;
  bool vsync_ = false;
  bool limiter_ = true;
  bool layoutDirty_ = false;
  bool cursorShown_ = true;
  Uint64 lastFrame_ = 0;     // performance counter at the last frame start
  Uint64 nextDeadline_ = 0;  // when the limiter lets the next frame start
  Uint64 firstFrameStart_ = 0;
  long framesRun_ = 0;
  long framesPresented_ = 0;
  long vsyncProbeFrames_ = 0;
  bool presentedLast_ = false;
  double vsyncProbeSeconds_ = 0;
  double firstFrameSeconds_ = 0;
};

}  // namespace platform
