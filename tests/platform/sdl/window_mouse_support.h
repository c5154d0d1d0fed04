#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/math/vec.h"
#include "platform/sdl/sdl_window.h"

namespace engine {
class World;
}

namespace platform::sdl_test {

// The game's 1280 x 800 window on SDL's dummy video driver, drawing the repository's content.
std::unique_ptr<SdlWindow> openTestWindow(std::string& error);

// A left-button mouse event at a point of the game's screen, in pixels from its bottom-left.
SDL_Event mouseEvent(const SdlWindow& window, Uint32 type, engine::Vec2 screenPx);

// A test's mouse on a real window: each event goes through SDL's own queue and is followed by
// one frame, as a hand's events would come.
class WindowMouse {
 public:
  WindowMouse(SdlWindow& window, engine::World& world) : window_(window), world_(world) {}

  void frameWith(SDL_Event e);
  void moveTo(engine::Vec2 screenPx) { frameWith(mouseEvent(window_, SDL_MOUSEMOTION, screenPx)); }
  void press(engine::Vec2 screenPx) {
    frameWith(mouseEvent(window_, SDL_MOUSEBUTTONDOWN, screenPx));
  }
  void release(engine::Vec2 screenPx) {
    frameWith(mouseEvent(window_, SDL_MOUSEBUTTONUP, screenPx));
  }
  // Moves there, presses and lets go: three frames.
  void click(engine::Vec2 screenPx);
  // Moves to `from`, presses, moves to `to` in `steps` even steps and lets go there.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps);

 private:
  SdlWindow& window_;
  engine::World& world_;
};

}  // namespace platform::sdl_test
