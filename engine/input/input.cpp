#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/check.h"

namespace engine {

// --- frames ------------------------------------------------------------------------------

void Input::endOfFrame(World& world) {
  seen_ = true;
  seenFrame_ = world.time().frameCount;
}

void Input::beginFrame() {
  settleForFeed();
}

void Input::settleForFeed() {
  if (seen_) rollForward();
}

void Input::settleForRead() const {
  // The first read inside the next step rolls forward for a platform that fed nothing. Input is
  // only ever made non-const (by its World), so dropping const here is sound.
  if (seen_ && world_.time().frameCount != seenFrame_) const_cast<Input*>(this)->rollForward();
}

void Input::rollForward() {
  seen_ = false;
  ++s_.frame;
  std::erase_if(s_.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : s_.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (Button& b : s_.mouse) b.down = b.up = false;
  for (Button& k : s_.keys) k.down = k.up = false;
  Primary& p = s_.primary;
  p.down = false;
  if (p.up) p = Primary{};
  std::vector<RawEvent> queued;
  queued.swap(s_.pending);
  for (const RawEvent& e : queued) submit(e);
}

// --- feeding -----------------------------------------------------------------------------

void Input::touchDown(int fingerId, Vec2 px) {
  settleForFeed();
  submit({RawEvent::Kind::TouchDown, fingerId, true, px});
}

void Input::touchMove(int fingerId, Vec2 px) {
  settleForFeed();
  submit({RawEvent::Kind::TouchMove, fingerId, false, px});
}

void Input::touchUp(int fingerId, Vec2 px) {
  settleForFeed();
  submit({RawEvent::Kind::TouchUp, fingerId, false, px});
}

void Input::touchCancel(int fingerId) {
  settleForFeed();
  submit({RawEvent::Kind::TouchCancel, fingerId, false, {}});
}

void Input::mouseButton(int button, bool down, Vec2 px) {
  if (button < 0 || button >= kMouseButtonCount) return;
  settleForFeed();
  submit({RawEvent::Kind::MouseButton, button, down, px});
  if (button == 0 && mouseSimulatesTouch_) {
    submit({down ? RawEvent::Kind::TouchDown : RawEvent::Kind::TouchUp, kMouseFingerId, down, px});
  }
}

void Input::mouseMove(Vec2 px) {
  settleForFeed();
  s_.mousePosition = px;
  if (s_.primary.source == Primary::Source::None || s_.primary.source == Primary::Source::Mouse) {
    s_.pointerPosition = px;
  }
  if (mouseSimulatesTouch_) submit({RawEvent::Kind::TouchMove, kMouseFingerId, false, px});
}

void Input::key(KeyCode k, bool down) {
  settleForFeed();
  submit({RawEvent::Kind::Key, int(k), down, {}});
}

void Input::setMouseSimulatesTouch(bool on) {
  if (on == mouseSimulatesTouch_) return;
  settleForFeed();
  if (!on) submit({RawEvent::Kind::TouchCancel, kMouseFingerId, false, {}});
  mouseSimulatesTouch_ = on;
}

bool Input::sameChannel(const RawEvent& a, const RawEvent& b) {
  auto group = [](RawEvent::Kind k) {
    switch (k) {
      case RawEvent::Kind::MouseButton:
        return 1;
      case RawEvent::Kind::Key:
        return 2;
      default:
        return 0;  // touches
    }
  };
  return group(a.kind) == group(b.kind) && a.id == b.id;
}

void Input::submit(const RawEvent& e) {
  bool queuedBehind = std::any_of(s_.pending.begin(), s_.pending.end(),
                                  [&](const RawEvent& p) { return sameChannel(p, e); });
  if (queuedBehind || !apply(e)) s_.pending.push_back(e);
}

// Each apply returns false when the event must wait for the next frame.
bool Input::apply(const RawEvent& e) {
  switch (e.kind) {
    case RawEvent::Kind::TouchDown:
      return applyTouchDown(e.id, e.px);
    case RawEvent::Kind::TouchMove:
      return applyTouchMove(e.id, e.px);
    case RawEvent::Kind::TouchUp:
      return applyTouchEnd(e.id, e.px, TouchPhase::Ended);
    case RawEvent::Kind::TouchCancel:
      return applyTouchEnd(e.id, e.px, TouchPhase::Canceled);
    case RawEvent::Kind::MouseButton:
      return applyMouseButton(e.id, e.down, e.px);
    case RawEvent::Kind::Key:
      return applyKey(e.id, e.down);
  }
  return true;
}

Touch* Input::findTouch(int id) {
  for (Touch& t : s_.touches) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

bool Input::applyTouchDown(int id, Vec2 px) {
  if (Touch* t = findTouch(id)) {
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
    return applyTouchMove(id, px);  // a repeated down from the platform: take it as a move
  }
  Primary& p = s_.primary;
  // The pointer was released this frame: a new press waits, so that its down does not share a
  // frame with the release.
  if (p.up) return false;
  s_.touches.push_back(Touch{id, TouchPhase::Began, px, {}});
  if (p.source == Primary::Source::None) {
    p = Primary{Primary::Source::Touch, id, true, true, false};
    s_.pointerPosition = px;
  }
  return true;
}

bool Input::applyTouchMove(int id, Vec2 px) {
  Touch* t = findTouch(id);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
  if (t->phase != TouchPhase::Began && px != t->position) {
    t->deltaPosition += px - t->position;
    t->phase = TouchPhase::Moved;
  }
  t->position = px;
  const Primary& p = s_.primary;
  if (p.source == Primary::Source::Touch && p.fingerId == id) s_.pointerPosition = px;
  return true;
}

bool Input::applyTouchEnd(int id, Vec2 px, TouchPhase phase) {
  Touch* t = findTouch(id);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
  if (t->phase == TouchPhase::Began) return false;
  if (phase == TouchPhase::Canceled) {
    px = t->position;  // a cancelled finger reports no final position
  } else {
    t->deltaPosition += px - t->position;
    t->position = px;
  }
  t->phase = phase;
  Primary& p = s_.primary;
  if (p.source == Primary::Source::Touch && p.fingerId == id) {
    p.held = false;
    p.up = true;
    s_.pointerPosition = px;
  }
  return true;
}

bool Input::applyMouseButton(int button, bool down, Vec2 px) {
  Button& b = s_.mouse[size_t(button)];
  s_.mousePosition = px;
  Primary& p = s_.primary;
  const bool primaryButton = button == 0 && !mouseSimulatesTouch_;
  if (down) {
    if (b.held) return true;
    if (b.up) return false;
    if (primaryButton && p.up) return false;  // released this frame: the new press waits
    b.held = b.down = true;
    if (primaryButton && p.source == Primary::Source::None) {
      p = Primary{Primary::Source::Mouse, 0, true, true, false};
    }
  } else {
    if (!b.held) return true;
    if (b.down) return false;
    b.held = false;
    b.up = true;
    if (button == 0 && p.source == Primary::Source::Mouse) {
      p.held = false;
      p.up = true;
    }
  }
  if (p.source == Primary::Source::None || p.source == Primary::Source::Mouse) {
    s_.pointerPosition = px;
  }
  return true;
}

bool Input::applyKey(int key, bool down) {
  Button& k = s_.keys[size_t(key)];
  if (down) {
    if (k.held) return true;  // the platform's auto-repeat
    if (k.up) return false;
    k.held = k.down = true;
  } else {
    if (!k.held) return true;
    if (k.down) return false;
    k.held = false;
    k.up = true;
  }
  return true;
}

// --- reading -----------------------------------------------------------------------------

int Input::touchCount() const {
  settleForRead();
  return int(s_.touches.size());
}

const Touch& Input::touch(int index) const {
  settleForRead();
  if (!ENGINE_CHECK(index >= 0 && index < int(s_.touches.size()), "touch index out of range")) {
    static const Touch none;
    return none;
  }
  return s_.touches[size_t(index)];
}

bool Input::pointerDown() const {
  settleForRead();
  return s_.primary.down;
}

bool Input::pointerHeld() const {
  settleForRead();
  return s_.primary.held;
}

bool Input::pointerUp() const {
  settleForRead();
  return s_.primary.up;
}

Vec2 Input::pointerPosition() const {
  settleForRead();
  return s_.pointerPosition;
}

Vec2 Input::mousePosition() const {
  settleForRead();
  return s_.mousePosition;
}

bool Input::mouseButtonDown(int button) const {
  settleForRead();
  return button >= 0 && button < kMouseButtonCount && s_.mouse[size_t(button)].down;
}

bool Input::mouseButtonHeld(int button) const {
  settleForRead();
  return button >= 0 && button < kMouseButtonCount && s_.mouse[size_t(button)].held;
}

bool Input::mouseButtonUp(int button) const {
  settleForRead();
  return button >= 0 && button < kMouseButtonCount && s_.mouse[size_t(button)].up;
}

bool Input::keyDown(KeyCode k) const {
  settleForRead();
  return s_.keys[size_t(k)].down;
}

bool Input::keyHeld(KeyCode k) const {
  settleForRead();
  return s_.keys[size_t(k)].held;
}

bool Input::keyUp(KeyCode k) const {
  settleForRead();
  return s_.keys[size_t(k)].up;
}

long Input::frame() const {
  settleForRead();
  return s_.frame;
}

}  // namespace engine
