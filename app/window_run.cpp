#include "app/window_run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app_setup.h"
#include "app/headless_run.h"
#include "engine/core/asset_store.h"
#include "engine/render/picture_disk_cache.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "platform/headless/headless_loop.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_window.h"

namespace app {
namespace {

// Without a display, `play` shows that the game runs by playing this long headless.
constexpr float kHeadlessDemoSeconds = 5;

// SDL would otherwise fall back to drivers that draw nowhere a person can see (or to the
// console's frame buffer), and the game would run on unseen.
bool displayAvailable(std::string& why) {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return false;
}

}  // namespace

int runWindow(const platform::RunOptions& options) {
  // On the heap: in the browser the frames go on after this function has returned.
  auto owned = std::make_unique<engine::World>();
  engine::World& world = *owned;
  std::string error;
  if (!startGame(world, options, error)) {
    std::fprintf(stderr, "playtown: %s\n", error.c_str());
    return 2;
  }
  const engine::Settings& settings = engine::AppContext::of(world).settings();
  platform::WindowOptions w;
  bool sizeGiven = options.screenWidth != 1280 || options.screenHeight != 800;
  w.width = sizeGiven ? options.screenWidth : settings.windowWidth;
  w.height = sizeGiven ? options.screenHeight : settings.windowHeight;
  w.fullscreen = options.fullscreen || settings.fullscreen;
  w.contentRoot = engine::AssetStore::instance().contentRoot();
  w.rasterCacheFolder = engine::PictureDiskCache::userFolder();
  std::unique_ptr<platform::SdlWindow> window;
  if (displayAvailable(error)) window = platform::SdlWindow::open(w, error);

  std::string scene = firstSceneName(world, options);
  world.system<engine::SceneManager>().loadScene(scene);
  if (!window) {
    std::printf("Playtown: no display here (%s); playing \"%s\" headless for %g s instead.\n",
                error.c_str(), scene.c_str(), double(kHeadlessDemoSeconds));
    platform::HeadlessLoop loop(world);
    loop.runFor(kHeadlessDemoSeconds);
    engine::AppContext::of(world).notifyClosing();
    std::printf("Playtown ran %ld frames.\n", world.time().frameCount);
    return 0;
  }
  platform::AudioOptions audio;
  audio.contentRoot = w.contentRoot;
  platform::installSdlAudio(world, audio);
  if (options.seconds <= 0) {
    window->run(world, [&world] { return !engine::AppContext::of(world).quitRequested(); });
#ifdef __EMSCRIPTEN__
    // The page goes on playing them after main() has returned.
    owned.release();
    window.release();
#endif
    return 0;
  }
  // A timed run. The line goes out as soon as the first frame is on screen (the first frame
  // does not wait for the next), so a script that launched the game can time its start.
  const Uint64 started = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  bool firstShown = false;
  window->run(world, [&] {
    if (!firstShown && window->framesPresented() > 0) {
      firstShown = true;
      std::printf("Playtown: first frame shown\n");
      std::fflush(stdout);
    }
    return !engine::AppContext::of(world).quitRequested() &&
           double(SDL_GetPerformanceCounter() - started) / frequency < options.seconds;
  });
  std::printf("Playtown ran %ld frames in a window, %ld of them drawn.\n", world.time().frameCount,
              window->framesPresented());
  return 0;
}

int runHeadlessWithScreenshot(const platform::RunOptions& options) {
  bool taken = false;
  std::string error;
  auto shoot = [&](engine::World& world) {
    taken = platform::renderWorldToPng(world, *options.screenshot, options.screenWidth,
                                       options.screenHeight, error);
    if (!taken) std::fprintf(stderr, "playtown: screenshot failed: %s\n", error.c_str());
    return taken;
  };
  HeadlessHooks hooks;
  if (options.screenshotAt >= 0) {
    hooks.afterFrame = [&](engine::World& world) {
      if (!taken && error.empty() && world.time().time >= options.screenshotAt) shoot(world);
    };
    hooks.atEnd = [&](engine::World& world) { return taken || (error.empty() && shoot(world)); };
  } else {
    hooks.atEnd = shoot;
  }
  return runHeadless(options, hooks);
}

}  // namespace app
