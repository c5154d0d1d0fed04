#include "platform/sdl/sdl_window.h"

#include <string_view>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/setup/app_context.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/screenshot.h"

namespace platform {
namespace {

// Small enough for a laptop split screen, large enough that a child's finger still hits things.
constexpr int kMinimumWindowWidth = 480;
constexpr int kMinimumWindowHeight = 300;
// Some drivers claim vsync and still return from present at once (software, some virtual
// displays). Frames measured over this many frames and faster than kVsyncSuspectSeconds on
// average turn the limiter on.
constexpr long kVsyncProbeFrames = 30;
constexpr double kVsyncSuspectSeconds = 0.012;
// A sleep in SDL can overshoot by about a millisecond; the rest is waited out in short naps.
constexpr Uint32 kSleepMarginMs = 1;

double secondsBetween(Uint64 from, Uint64 to) {
  return double(to - from) / double(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options)
    : options_(options), libraries_(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow(options));
  if (!w->libraries_.ok()) {
    error = w->libraries_.error();
    return nullptr;
  }
  if (!w->create(error)) return nullptr;
  return w;
}

bool SdlWindow::create(std::string& error) {
  // The software renderer draws into the window's surface. On X11, SDL otherwise shows that
  // surface through an OpenGL texture: it loads the GL driver (on a machine without a GPU a
  // whole shader compiler) for every start, about 100 ms of it here, and copies each frame once
  // more. X11 shows the surface itself just as well. Other systems (Wayland) have no surface of
  // their own and keep SDL's choice; the environment variable still wins over this hint.
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver && std::string_view(driver) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.width, options_.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);

  if (!options_.renderDriver.empty()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, options_.renderDriver.c_str());
  }
  // SDL stops batching draw calls when a driver is named, unless told otherwise; we only ever
  // draw through SDL, so batching is always safe.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "unknown";
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // Vsync paces us only when the display runs at 60 Hz; faster displays still need the
  // limiter to keep game speed and battery use as on a phone.
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const bool sixtyHz = SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0 &&
                       mode.refresh_rate > 0 && mode.refresh_rate <= 61;
  limiter_ = !(vsync_ && sixtyHz);
  if (framesPacedByHost()) {
    vsync_ = true;
    limiter_ = false;
  }

  textures_ =
      std::make_unique<TextureCache>(renderer_, options_.contentRoot, options_.rasterCacheFolder);
  texts_ = std::make_unique<TextCache>(renderer_);
  drawer_ = std::make_unique<SdlRenderer>(renderer_, *textures_, *texts_);
  updateLayout();
  return true;
}

SdlWindow::~SdlWindow() {
  // Textures belong to the renderer: free them before it goes.
  drawer_.reset();
  texts_.reset();
  textures_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::updateLayout() {
  WindowLayout l;
  SDL_GetWindowSize(window_, &l.windowWidth, &l.windowHeight);
  SDL_GetRendererOutputSize(renderer_, &l.pixelWidth, &l.pixelHeight);
  l.area = Letterbox::fit(l.pixelWidth, l.pixelHeight, options_.gameAspect);
  feed_.setLayout(l);
  layoutDirty_ = false;
}

void SdlWindow::syncScreen(engine::World& world) const {
  // A minimised window has no area; the screen keeps its last size until it comes back.
  const Letterbox& area = feed_.layout().area;
  engine::Screen& screen = engine::Screen::of(world);
  if (area.width > 0 && area.height > 0 &&
      (screen.width() != area.width || screen.height() != area.height)) {
    screen.setSize(area.width, area.height);
  }
}

void SdlWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  layoutDirty_ = true;
}

void SdlWindow::handleEvents(engine::World& world) {
  engine::Input& input = world.system<engine::Input>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (layoutDirty_) updateLayout();
    if (feed_.handle(e, input)) continue;
    switch (e.type) {
      case SDL_QUIT:
        closing_ = true;
        break;
      // A phone or tablet is about to put the game away, where it may be killed without a
      // word: whatever must outlive the process is written now. On the main thread, as every
      // event here, so the game's handlers run as they always do.
      case SDL_APP_WILLENTERBACKGROUND:
        engine::AppContext::of(world).notifyEnteringBackground();
        break;
      case SDL_APP_TERMINATING:
        closing_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            updateLayout();
            shown_.forget();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
            // What was on screen may be gone (covered, minimised, hidden).
            shown_.forget();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Fingers lifted while we cannot see them would stay down for ever.
            feed_.cancelAll(input);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            closing_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        shown_.forget();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
        break;
      default:
        break;
    }
  }
  if (layoutDirty_) updateLayout();
}

FrameView SdlWindow::currentView(engine::World& world) const {
  const engine::Screen& screen = engine::Screen::of(world);
  FrameView view;
  view.area = feed_.layout().area;
  view.screenWidth = screen.width();
  view.screenHeight = screen.height();
  return view;
}

void SdlWindow::draw(engine::World& world) {
  engine::buildUiDrawList(world, ui_);
  drawer_->drawFrame(engine::RenderSystem::of(world).drawList(), ui_, currentView(world));
}

bool SdlWindow::drawIfChanged(engine::World& world) {
  engine::buildUiDrawList(world, ui_);
  const engine::DrawList& list = engine::RenderSystem::of(world).drawList();
  const FrameView view = currentView(world);
  if (!shown_.changed(list, ui_, view)) return false;
  drawer_->drawFrame(list, ui_, view);
  return true;
}

void SdlWindow::waitForNextFrame() {
  if (!limiter_) return;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = Uint64(double(freq) * kFrameSeconds);
  Uint64 now = SDL_GetPerformanceCounter();
  // First frame, or far behind (a stall, a dragged window): start the rhythm afresh rather
  // than racing to catch up.
  if (nextDeadline_ == 0 || now > nextDeadline_ + period) nextDeadline_ = now;
  while (now < nextDeadline_) {
    const Uint32 ms = Uint32((nextDeadline_ - now) * 1000 / freq);
    SDL_Delay(ms > kSleepMarginMs ? ms - kSleepMarginMs : 0);
    now = SDL_GetPerformanceCounter();
  }
  nextDeadline_ += period;
}

void SdlWindow::waitOutFrame(Uint64 frameStart) const {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 end = frameStart + Uint64(double(freq) * kFrameSeconds);
  for (Uint64 now = SDL_GetPerformanceCounter(); now < end; now = SDL_GetPerformanceCounter()) {
    const Uint32 ms = Uint32((end - now) * 1000 / freq);
    SDL_Delay(ms > kSleepMarginMs ? ms - kSleepMarginMs : 0);
  }
}

bool SdlWindow::runFrame(engine::World& world) {
  const Uint64 start = SDL_GetPerformanceCounter();
  if (framesRun_ == 0) {
    firstFrameStart_ = start;
    engine::RenderSystem::of(world);  // it builds each frame's draw list from now on
  }
  const double delta = lastFrame_ ? secondsBetween(lastFrame_, start) : kFrameSeconds;
  lastFrame_ = start;
  // Only a frame that followed a present tells whether present waited for the display.
  const bool probing =
      presentedLast_ && vsyncProbeFrames_ < kVsyncProbeFrames && !limiter_ && !framesPacedByHost();

  engine::Input& input = world.system<engine::Input>();
  input.beginFrame();
  handleEvents(world);
  if (closing_) return false;
  syncScreen(world);

  world.step(float(delta));
  const bool presented = drawIfChanged(world);
  if (presented) {
    SDL_RenderPresent(renderer_);
    if (++framesPresented_ == 1) firstFrameShown();
  }
  if (input.cursorVisible() != cursorShown_) {
    cursorShown_ = input.cursorVisible();
    SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
  }

  ++framesRun_;
  if (framesRun_ == 1)
    firstFrameSeconds_ = secondsBetween(firstFrameStart_, SDL_GetPerformanceCounter());
  if (probing) {
    vsyncProbeSeconds_ += delta;
    if (++vsyncProbeFrames_ == kVsyncProbeFrames &&
        vsyncProbeSeconds_ / double(kVsyncProbeFrames) < kVsyncSuspectSeconds) {
      limiter_ = true;
    }
  }
  presentedLast_ = presented;
  if (limiter_) {
    waitForNextFrame();
  } else if (!presented && !framesPacedByHost()) {
    waitOutFrame(start);
  }
  return !closing_;
}

void SdlWindow::run(engine::World& world, const std::function<bool()>& keepRunning) {
  // However the run ends (the close button, the system's quit, the game asking), the game is
  // told once, so that it can save what must survive.
  runFrameLoop(
      [this, &world, keepRunning] {
        if (closing_) return false;
        if (keepRunning && !keepRunning()) return false;
        return runFrame(world);
      },
      [&world] { engine::AppContext::of(world).notifyClosing(); },
      [&world] { engine::AppContext::of(world).notifyEnteringBackground(); });
}

bool SdlWindow::saveScreenshot(engine::World& world, const std::filesystem::path& png,
                               std::string& error) {
  syncScreen(world);
  draw(world);
  // The target now holds a frame that was never presented.
  shown_.forget();
  return platform::saveScreenshot(renderer_, png, error);
}

}  // namespace platform
