#pragma once

#include <array>
#include <vector>

#include <SDL.h>

#include "engine/input/input.h"
#include "platform/sdl/letterbox.h"

namespace platform {

// Where the game sits in the window, in the three coordinate systems SDL events use: window
// points (mouse), fractions of the window (fingers) and drawable pixels (the renderer). They
// differ on high-density displays, where one point is several pixels.
struct WindowLayout {
  int windowWidth = 0;  // points
  int windowHeight = 0;
  int pixelWidth = 0;  // drawable pixels
  int pixelHeight = 0;
  Letterbox area;  // in drawable pixels

  // Game pixels (bottom-left origin) of a mouse position given in window points.
  engine::Vec2 mouseToGame(int x, int y) const;
  // Game pixels of a finger given as fractions of the window.
  engine::Vec2 fingerToGame(float normalizedX, float normalizedY) const;
  engine::Vec2 clampToArea(engine::Vec2 gamePixel) const;
};

// Turns SDL's mouse, finger and key events into the engine's Input feed:
// - fingers become touches numbered from 0 in the order they go down (the first finger is
//   touch 0, a second one touch 1); a number is free again once its finger lifts;
// - the mouse is the desktop's primary pointer; SDL's mouse events made up from fingers are
//   dropped, so a finger is never seen twice;
// - Escape (and a phone's back key) is the back key.
// A press on a letterbox bar is ignored; moves and releases are kept inside the game area, so a
// drag that wanders onto a bar still ends where the game can see it.
class SdlInputFeed {
 public:
  void setLayout(const WindowLayout& layout) { layout_ = layout; }
  const WindowLayout& layout() const { return layout_; }

  // Feeds the event to `input`; false for events that are not input (window, quit...).
  bool handle(const SDL_Event& event, engine::Input& input);
  // Ends everything still pressed (the window lost focus, a new scene took over input): each
  // finger is cancelled, each mouse button and key released where it was last seen. Their
  // releases happen where the window cannot see them, and a button or key still held would
  // take its next press for a repeat.
  void cancelAll(engine::Input& input);

 private:
  struct Finger {
    SDL_TouchID device = 0;
    SDL_FingerID id = 0;
    bool down = false;
  };
  int slotOf(SDL_TouchID device, SDL_FingerID id) const;
  int claimSlot(SDL_TouchID device, SDL_FingerID id);

  WindowLayout layout_;
  std::vector<Finger> fingers_;  // index = touch number
  std::array<bool, engine::Input::kMouseButtonCount> mouseHeld_{};
  engine::Vec2 mouseAt_;  // game pixels, where the mouse was last seen
  bool escapeHeld_ = false, backHeld_ = false;
};

}  // namespace platform
