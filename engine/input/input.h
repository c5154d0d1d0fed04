#pragma once

#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vec.h"

namespace engine {

// This frame's touches, mouse, keys and primary pointer, for game code to read
// (world.system<Input>()). A platform (the window, or a headless script) feeds it between frames:
// beginFrame(), then the events that happened, then World::step(). Positions are pixels from the
// screen's bottom-left corner.
//
// Frames: every event fed before a step is seen by that step, and each edge (a touch beginning or
// ending, a button or key going down or up) lasts exactly one frame. The state rolls forward on
// beginFrame() or on the first event or read after a step, so a platform that forgets
// beginFrame() still gets one-frame edges. Reads between two steps see the last step's state.
//
// Events that would cancel out inside one frame are spread over frames instead of being lost: a
// finger that goes down and up before the next step shows Began in that step and Ended in the
// following one (a scripted tap is "down in frame N, up in frame N+1" even when both are fed at
// once). The same holds for mouse buttons and keys. Later events of the same finger, button or
// key queue behind a deferred one, so their order is kept.
class Input : public WorldSystem {
 public:
  // The finger id the mouse takes while it plays as a touch; real fingers have ids from 0 up.
  static constexpr int kMouseFingerId = -1;
  static constexpr int kMouseButtonCount = 3;  // left, right, middle; others are ignored

  explicit Input(World& world) : world_(world) {}

  // --- feeding, by the platform, between steps -------------------------------------------
  void beginFrame();
  // A finger id may be reused once its touch has ended.
  void touchDown(int fingerId, Vec2 px);
  void touchMove(int fingerId, Vec2 px);
  void touchUp(int fingerId, Vec2 px);
  void touchCancel(int fingerId);
  void mouseButton(int button, bool down, Vec2 px);
  void mouseMove(Vec2 px);
  void key(KeyCode key, bool down);

  // With it (the default), mouse button 0 plays as the touch kMouseFingerId, so game code that
  // reads touches works on a desktop. Turning it off while that touch is down cancels it.
  void setMouseSimulatesTouch(bool on);
  bool mouseSimulatesTouch() const { return mouseSimulatesTouch_; }
  // Read by the window; the game hides and shows the system cursor.
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }

  // --- reading, by game code -------------------------------------------------------------
  // Touches in the order their fingers went down: touch 0 is the first finger still down (or
  // lifting this frame). A returned touch stays valid until the next event or frame.
  int touchCount() const;
  const Touch& touch(int index) const;

  // The primary pointer: the first finger that goes down while no pointer is pressed (the
  // mouse's simulated touch included), or mouse button 0 when the mouse does not play as a
  // touch. It stays with that finger until it lifts, so down, held and up always pair up; a
  // second finger that is still down then does not take over until it lifts and presses again.
  bool pointerDown() const;  // went down this frame
  bool pointerHeld() const;  // down now (also in the frame it went down, not in the one it came up)
  bool pointerUp() const;    // came up (or was cancelled) this frame
  // Where the primary pointer is, or was last; a hovering mouse moves it while nothing is pressed.
  Vec2 pointerPosition() const;

  Vec2 mousePosition() const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonHeld(int button) const;
  bool mouseButtonUp(int button) const;

  bool keyDown(KeyCode key) const;
  bool keyHeld(KeyCode key) const;
  bool keyUp(KeyCode key) const;
  // The hardware back key, or Escape standing in for it.
  bool backDown() const { return keyDown(KeyCode::Back) || keyDown(KeyCode::Escape); }
  bool backHeld() const { return keyHeld(KeyCode::Back) || keyHeld(KeyCode::Escape); }

  // How many times the state has rolled forward; tells frames of input apart.
  long frame() const;

  // --- modal layers ----------------------------------------------------------------------
  // While a modal layer is up (a grown-ups' gate, a full-screen card), the scene under it must
  // not react to what is meant for the layer. A press (finger, mouse button, key) that begins
  // while any holder is live belongs to the layer: the reads above skip it for its whole life,
  // also after the layer has gone, so nothing below ever sees half a press. Presses that began
  // earlier are seen until they end. The user interface and the layer's own code read inside a
  // ModalRead, which sees every press. A destroyed holder lets go by itself.
  void capture(Object& holder);
  void release(const Object& holder);
  bool captured() const;

  class ModalRead {
   public:
    explicit ModalRead(const Input& input) : input_(input) { ++input_.modalReads_; }
    ~ModalRead() { --input_.modalReads_; }
    ModalRead(const ModalRead&) = delete;
    ModalRead& operator=(const ModalRead&) = delete;

   private:
    const Input& input_;
  };

  void endOfFrame(World& world) override;

 private:
  struct Button {
    bool held = false, down = false, up = false;
    bool modal = false;  // pressed while a modal layer was up
  };
  struct Primary {
    enum class Source { None, Touch, Mouse };
    Source source = Source::None;
    int fingerId = 0;
    bool down = false, held = false, up = false;
    bool modal = false;
  };
  struct RawEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseButton, Key };
    Kind kind;
    int id;  // finger, button or key
    bool down = false;
    Vec2 px;
  };
  // Everything that rolls forward from frame to frame.
  struct State {
    std::vector<Touch> touches;
    std::array<Button, kMouseButtonCount> mouse{};
    std::array<Button, kKeyCodeCount> keys{};
    Primary primary;
    Vec2 pointerPosition;
    Vec2 mousePosition;
    std::vector<RawEvent> pending;  // deferred to a later frame, in arrival order
    std::vector<int> modalFingers;  // touches that began while a modal layer was up
    long frame = 0;
  };

  void rollForward();
  void settleForFeed();
  void settleForRead() const;
  void submit(const RawEvent& e);
  bool apply(const RawEvent& e);
  bool applyTouchDown(int id, Vec2 px);
  bool applyTouchMove(int id, Vec2 px);
  bool applyTouchEnd(int id, Vec2 px, TouchPhase phase);
  bool applyMouseButton(int button, bool down, Vec2 px);
  bool applyKey(int key, bool down);
  static bool sameChannel(const RawEvent& a, const RawEvent& b);
  Touch* findTouch(int id);
  bool visible(const Touch& t) const;
  bool visible(const Button& b) const { return !b.modal || modalReads_ > 0; }
  bool primaryVisible() const { return !s_.primary.modal || modalReads_ > 0; }

  World& world_;
  bool mouseSimulatesTouch_ = true;
  bool cursorVisible_ = true;
  State s_;
  std::vector<Ref<Object>> modalHolders_;
  mutable int modalReads_ = 0;
  bool seen_ = false;    // a step has run on the current state
  long seenFrame_ = -1;  // the world frame that saw it
};

}  // namespace engine
