/*
 * Drives a real window with made-up mouse events. A point on the game's screen is turned into
 * window coordinates, pushed onto SDL's queue and handled by running one frame, so clicks and
 * drags are sequences of whole frames.
 */
#include "tests/platform/sdl/window_mouse_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/world.h"

namespace platform::sdl_test {

std::unique_ptr<SdlWindow> openTestWindow(std::string& error) {
  // Must come before the window opens, because SDL picks its driver when video starts.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  WindowOptions options;
  options.width = 1280;
  options.height = 800;
  options.contentRoot = PLAYTOWN_SOURCE_DIR "/content";
  return SdlWindow::open(options, error);
}

SDL_Event mouseEvent(const SdlWindow& window, Uint32 type, engine::Vec2 screenPx) {
  const engine::Vec2 w = window.layout().area.gameToWindow(screenPx);
  SDL_Event e{};
  if (type == SDL_MOUSEMOTION) {
    e.motion = {.type = type, .x = int(w.x), .y = int(w.y)};
  } else {
    e.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = int(w.x), .y = int(w.y)};
  }
  return e;
}

void WindowMouse::frameWith(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  ASSERT_TRUE(window_.runFrame(world_));
}

void WindowMouse::click(engine::Vec2 screenPx) {
  moveTo(screenPx);
  press(screenPx);
  release(screenPx);
}

void WindowMouse::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  moveTo(from);
  press(from);
  // Measured from the start each time, so errors do not add up: four steps from 0 to 100 give 25,
  // 50, 75 and 100.
  for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (float(i) / float(steps)));
  release(to);
}

}  // namespace platform::sdl_test
