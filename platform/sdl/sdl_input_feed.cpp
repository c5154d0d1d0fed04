/*
 * Turns SDL events into engine input in game pixels. handle() converts positions through layout_
 * and keeps track of which fingers, mouse buttons and keys are down; it returns true for events it
 * consumed and false for those left to the caller. cancelAll() uses the same records to release
 * whatever is still held. A finger keeps one slot number from down to up, and that number is what
 * the engine sees.
 */
#include "platform/sdl/sdl_input_feed.h"

#include <algorithm>

namespace platform {
namespace {

// SDL numbers mouse buttons 1 (left), 2 (middle), 3 (right); the engine 0 left, 1 right,
// 2 middle.
int engineButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

engine::Vec2 WindowLayout::mouseToGame(int x, int y) const {
  // Mouse events come in window units, which can be larger than pixels on a high-density display:
  // an 800 unit window with 1600 pixels has factor 2, so x 100 becomes 200. A window without a
  // size uses factor 1, which avoids dividing by zero.
  const float kx = windowWidth > 0 ? float(pixelWidth) / float(windowWidth) : 1;
  const float ky = windowHeight > 0 ? float(pixelHeight) / float(windowHeight) : 1;
  return area.windowToGame({float(x) * kx, float(y) * ky});
}

engine::Vec2 WindowLayout::fingerToGame(float normalizedX, float normalizedY) const {
  return area.windowToGame(fingerToWindow(normalizedX, normalizedY, pixelWidth, pixelHeight));
}

engine::Vec2 WindowLayout::clampToArea(engine::Vec2 p) const {
  return {std::clamp(p.x, 0.0f, float(area.width)), std::clamp(p.y, 0.0f, float(area.height))};
}

int SdlInputFeed::slotOf(SDL_TouchID device, SDL_FingerID id) const {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    const Finger& f = fingers_[i];
    // Finger ids are matched together with their device, and lifted fingers are skipped because
    // their slots keep the old ids.
    if (f.down && f.device == device && f.id == id) return int(i);
  }
  return -1;
}

// Reuses the first lifted slot and appends one only when all are down. Slots are not erased, so
// the numbers of other fingers stay valid: with 0 and 1 down, lifting 0 gives the next finger slot
// 0.
int SdlInputFeed::claimSlot(SDL_TouchID device, SDL_FingerID id) {
  auto free =
      std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; });
  if (free == fingers_.end()) free = fingers_.insert(fingers_.end(), Finger{});
  *free = {device, id, true};
  return int(free - fingers_.begin());
}

bool SdlInputFeed::handle(const SDL_Event& e, engine::Input& input) {
  switch (e.type) {
    case SDL_FINGERDOWN: {
      const engine::Vec2 p = layout_.fingerToGame(e.tfinger.x, e.tfinger.y);
      if (slotOf(e.tfinger.touchId, e.tfinger.fingerId) >= 0) return true;  // a repeat
      // A finger that lands on a bar gets no slot, so its later motion and release find none and
      // are ignored too.
      if (!layout_.area.containsGamePoint(p)) return true;
      input.touchDown(claimSlot(e.tfinger.touchId, e.tfinger.fingerId), p);
      return true;
    }
    case SDL_FINGERMOTION: {
      const int slot = slotOf(e.tfinger.touchId, e.tfinger.fingerId);
      if (slot >= 0)
        input.touchMove(slot, layout_.clampToArea(layout_.fingerToGame(e.tfinger.x, e.tfinger.y)));
      return true;
    }
    case SDL_FINGERUP: {
      const int slot = slotOf(e.tfinger.touchId, e.tfinger.fingerId);
      if (slot < 0) return true;
      fingers_[size_t(slot)].down = false;
      input.touchUp(slot, layout_.clampToArea(layout_.fingerToGame(e.tfinger.x, e.tfinger.y)));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // made up from a finger
      const int button = engineButton(e.button.button);
      if (button < 0) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const engine::Vec2 p = layout_.mouseToGame(e.button.x, e.button.y);
      // A press on a bar is dropped without setting mouseHeld_, so the check below drops its
      // release as well. A release outside the area after a press inside still gets through,
      // clamped to the edge.
      if (down && !layout_.area.containsGamePoint(p)) return true;
      if (!down && !mouseHeld_[size_t(button)]) return true;  // released by cancelAll already
      mouseHeld_[size_t(button)] = down;
      // Kept for cancelAll(), which has no event to take a position from.
      mouseAt_ = layout_.clampToArea(p);
      input.mouseButton(button, down, mouseAt_);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      mouseAt_ = layout_.clampToArea(layout_.mouseToGame(e.motion.x, e.motion.y));
      input.mouseMove(mouseAt_);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is consumed for every key, including those that would otherwise go back to the
      // caller.
      if (e.key.repeat) return true;
      const bool down = e.type == SDL_KEYDOWN;
      if (e.key.keysym.sym == SDLK_ESCAPE) {
        escapeHeld_ = down;
        input.key(engine::KeyCode::Escape, down);
        return true;
      }
      if (e.key.keysym.sym == SDLK_AC_BACK) {
        backHeld_ = down;
        input.key(engine::KeyCode::Back, down);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// Fingers are cancelled rather than lifted, while held buttons and keys are reported as released.
// The finger and button records are cleared as well, so a real release arriving later is ignored
// by handle().
void SdlInputFeed::cancelAll(engine::Input& input) {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].down) continue;
    fingers_[i].down = false;
    input.touchCancel(int(i));
  }
  for (size_t b = 0; b < mouseHeld_.size(); ++b) {
    if (!mouseHeld_[b]) continue;
    mouseHeld_[b] = false;
    input.mouseButton(int(b), false, mouseAt_);
  }
  if (escapeHeld_) input.key(engine::KeyCode::Escape, false);
  if (backHeld_) input.key(engine::KeyCode::Back, false);
  escapeHeld_ = backHeld_ = false;
}

}  // namespace platform
