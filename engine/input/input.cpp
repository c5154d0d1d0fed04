/*
 * Turns raw finger, mouse and key events into state that holds still for one frame. A feeding call
 * first settles the previous frame, then passes a RawEvent through submit(), which either applies
 * it or parks it in s_.pending. endOfFrame() only marks the state as seen; the roll itself happens
 * on the next feed, or on the first read once the world's frame count has changed. rollForward()
 * clears the edges and replays the parked events through the same submit(). Reads settle first
 * too, and leave out modal presses unless a ModalRead is open.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/check.h"

namespace engine {

// --- frames ------------------------------------------------------------------------------

void Input::endOfFrame(World& world) {
  // Rolling here would wipe the edges at once, while reads between steps must still find them, so
  // the state is only marked along with the frame that saw it.
  seen_ = true;
  seenFrame_ = world.time().frameCount;
}

void Input::beginFrame() {
  settleForFeed();
}

// Rolls at most once per step: rollForward() clears seen_, so of beginFrame() and the feeding
// calls after a step only the first has an effect.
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
  // A finished touch has had its one visible frame. Its id must leave modalFingers as well, or a
  // later touch reusing that id would stay hidden with no layer up.
  std::erase_if(s_.touches, [this](const Touch& t) {
    const bool gone = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (gone) std::erase(s_.modalFingers, t.fingerId);
    return gone;
  });
  // Once a touch is no longer Began, a parked release for it can be applied in the replay below.
  for (Touch& t : s_.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (Button& b : s_.mouse) b.down = b.up = false;
  for (Button& k : s_.keys) k.down = k.up = false;
  Primary& p = s_.primary;
  p.down = false;
  // Only a released pointer is reset. While it is held, source and fingerId stay, which keeps
  // other fingers from claiming it.
  if (p.up) p = Primary{};
  // submit() may push onto s_.pending again, so the queue is swapped out before the loop. Down,
  // up, down, up of one finger fed at once before frame N plays as down in N, up in N+1, down in
  // N+2 and up in N+3, since each roll lets one more event through.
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
  // The button indexes s_.mouse, so others are dropped before they can be queued.
  if (button < 0 || button >= kMouseButtonCount) return;
  settleForFeed();
  submit({RawEvent::Kind::MouseButton, button, down, px});
  // The button and its simulated touch are separate channels, and either may be deferred without
  // the other. With simulation on, applyMouseButton() leaves a new press of the primary pointer to
  // this touch.
  if (button == 0 && mouseSimulatesTouch_) {
    submit({down ? RawEvent::Kind::TouchDown : RawEvent::Kind::TouchUp, kMouseFingerId, down, px});
  }
}

void Input::mouseMove(Vec2 px) {
  settleForFeed();
  // A hover is not queued. The pointer follows it only while no finger owns the pointer; during a
  // simulated touch the TouchMove below moves it instead.
  s_.mousePosition = px;
  if (s_.primary.source == Primary::Source::None || s_.primary.source == Primary::Source::Mouse) {
    s_.pointerPosition = px;
  }
  if (mouseSimulatesTouch_) submit({RawEvent::Kind::TouchMove, kMouseFingerId, false, px});
}

void Input::key(KeyCode k, bool down) {
  settleForFeed();
  // The key code becomes an array index in applyKey() without a range check, so its value must lie
  // below kKeyCodeCount.
  submit({RawEvent::Kind::Key, int(k), down, {}});
}

void Input::setMouseSimulatesTouch(bool on) {
  if (on == mouseSimulatesTouch_) return;
  settleForFeed();
  // Harmless when the simulated finger is not down, as applyTouchEnd() ignores unknown fingers. If
  // it began this frame, the cancel waits in the queue.
  if (!on) submit({RawEvent::Kind::TouchCancel, kMouseFingerId, false, {}});
  mouseSimulatesTouch_ = on;
}

// Ids alone are not enough: finger 1, mouse button 1 and key 1 share a number but must not hold
// each other up.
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
  // An event that could be applied now still waits if an earlier one of its channel is parked;
  // otherwise a move or a new press could overtake the release before it.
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

// The pointer is good only until s_.touches grows or shrinks.
Touch* Input::findTouch(int id) {
  for (Touch& t : s_.touches) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

bool Input::applyTouchDown(int id, Vec2 px) {
  if (Touch* t = findTouch(id)) {
    // The old touch with this id stays listed until the next roll, so a reused id waits for it to
    // go.
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
    return applyTouchMove(id, px);  // a repeated down from the platform: take it as a move
  }
  Primary& p = s_.primary;
  // The pointer was released this frame: a new press waits, so that its down does not share a
  // frame with the release.
  if (p.up) return false;
  s_.touches.push_back(Touch{id, TouchPhase::Began, px, {}});
  // Capture is sampled once, at the press. Later capture() or release() calls do not change who
  // owns this finger.
  const bool modal = captured();
  if (modal) s_.modalFingers.push_back(id);
  if (p.source == Primary::Source::None) {
    p = Primary{Primary::Source::Touch, id, true, true, false, modal};
    s_.pointerPosition = px;
  }
  return true;
}

bool Input::applyTouchMove(int id, Vec2 px) {
  Touch* t = findTouch(id);
  // Returning true drops a move for a finger that is not down; false would queue it for no
  // purpose.
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
  // A Began touch takes the new position but keeps its phase and zero delta. After that, deltas
  // add up: moves from x 100 to 110 to 125 in one frame give 25.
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
  // Its first frame has not been seen yet, so the end waits and the step gets to read Began.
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
  // When the mouse plays as a touch, that touch claims the pointer, and button 0 must not claim it
  // too.
  const bool primaryButton = button == 0 && !mouseSimulatesTouch_;
  if (down) {
    if (b.held) return true;
    // Released this frame: pressing again now would put up and down in the same frame.
    if (b.up) return false;
    if (primaryButton && p.up) return false;  // released this frame: the new press waits
    b.held = b.down = true;
    b.modal = captured();
    if (primaryButton && p.source == Primary::Source::None) {
      p = Primary{Primary::Source::Mouse, 0, true, true, false, b.modal};
    }
  } else {
    if (!b.held) return true;
    if (b.down) return false;
    b.held = false;
    b.up = true;
    // This tests the source, not mouseSimulatesTouch_, so a press that began as the mouse pointer
    // still ends properly if simulation was switched on meanwhile.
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

// Down and up fed together: the down sets k.down in frame N, the up finds it set and returns
// false, and the replay after the roll applies it in N+1.
bool Input::applyKey(int key, bool down) {
  Button& k = s_.keys[size_t(key)];
  if (down) {
    if (k.held) return true;  // the platform's auto-repeat
    if (k.up) return false;
    k.held = k.down = true;
    k.modal = captured();
  } else {
    if (!k.held) return true;
    if (k.down) return false;
    k.held = false;
    k.up = true;
  }
  return true;
}

// --- reading -----------------------------------------------------------------------------

bool Input::visible(const Touch& t) const {
  // Touch has no modal flag of its own, so ownership is looked up by finger id.
  if (modalReads_ > 0 || s_.modalFingers.empty()) return true;
  return std::find(s_.modalFingers.begin(), s_.modalFingers.end(), t.fingerId) ==
         s_.modalFingers.end();
}

int Input::touchCount() const {
  settleForRead();
  return int(std::count_if(s_.touches.begin(), s_.touches.end(),
                           [this](const Touch& t) { return visible(t); }));
}

// Indices count visible touches only, matching touchCount(). With a modal finger 5 listed before
// finger 7, touch(0) is finger 7; inside a ModalRead it is finger 5. Take the count and the
// touches under the same kind of read.
const Touch& Input::touch(int index) const {
  settleForRead();
  int seen = 0;
  for (const Touch& t : s_.touches) {
    if (!visible(t)) continue;
    if (seen++ == index) return t;
  }
  ENGINE_CHECK(false, "touch index out of range");
  static const Touch none;
  return none;
}

bool Input::pointerDown() const {
  settleForRead();
  return s_.primary.down && primaryVisible();
}

bool Input::pointerHeld() const {
  settleForRead();
  return s_.primary.held && primaryVisible();
}

bool Input::pointerUp() const {
  settleForRead();
  return s_.primary.up && primaryVisible();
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
  if (button < 0 || button >= kMouseButtonCount) return false;
  const Button& b = s_.mouse[size_t(button)];
  return b.down && visible(b);
}

bool Input::mouseButtonHeld(int button) const {
  settleForRead();
  if (button < 0 || button >= kMouseButtonCount) return false;
  const Button& b = s_.mouse[size_t(button)];
  return b.held && visible(b);
}

bool Input::mouseButtonUp(int button) const {
  settleForRead();
  if (button < 0 || button >= kMouseButtonCount) return false;
  const Button& b = s_.mouse[size_t(button)];
  return b.up && visible(b);
}

bool Input::keyDown(KeyCode k) const {
  settleForRead();
  const Button& b = s_.keys[size_t(k)];
  return b.down && visible(b);
}

bool Input::keyHeld(KeyCode k) const {
  settleForRead();
  const Button& b = s_.keys[size_t(k)];
  return b.held && visible(b);
}

bool Input::keyUp(KeyCode k) const {
  settleForRead();
  const Button& b = s_.keys[size_t(k)];
  return b.up && visible(b);
}

long Input::frame() const {
  settleForRead();
  return s_.frame;
}

// --- modal layers ------------------------------------------------------------------------

void Input::capture(Object& holder) {
  std::erase_if(modalHolders_, [](const Ref<Object>& h) { return !h; });
  for (const Ref<Object>& h : modalHolders_) {
    // Holding is not counted: capturing twice with one holder needs a single release.
    if (h.get() == &holder) return;
  }
  modalHolders_.push_back(&holder);
}

void Input::release(const Object& holder) {
  // Only presses that begin from now on are affected; those already marked modal stay so until
  // they end.
  std::erase_if(modalHolders_, [&](const Ref<Object>& h) { return !h || h.get() == &holder; });
}

bool Input::captured() const {
  // References to destroyed holders can linger until the next capture() or release(), so a
  // non-empty list does not prove that a layer is up.
  return std::any_of(modalHolders_.begin(), modalHolders_.end(),
                     [](const Ref<Object>& h) { return bool(h); });
}

}  // namespace engine
