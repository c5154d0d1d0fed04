#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/input_script.h"

namespace platform {

// Plays scripted steps through the engine's input service, as fingers on a touch screen, a
// mouse and a back key would: each finger, mouse or key step lasts one frame (a tap and a back
// press two), a wait as many frames as its seconds need, a dump none. The input script and the
// monkey player both play through it.
class ScriptPlayer {
 public:
  using FrameHook = HeadlessLoop::FrameHook;
  // Writes the state for a `dump` step; false stops the play.
  using DumpHook = std::function<bool(engine::World&, const std::string& path)>;
  struct Hooks {
    FrameHook afterFrame;
    DumpHook dump;
  };

  ScriptPlayer(engine::World& world, float frameDelta);

  // False when a dump failed (or a dump step came with no dump hook), or once halted.
  bool play(const ScriptStep& step, const Hooks& hooks = {});
  // Plays every step, then keeps running for `extraSeconds`; stops at a failed dump.
  bool playAll(const std::vector<ScriptStep>& steps, float extraSeconds, const Hooks& hooks = {});
  void runFor(double seconds, const FrameHook& afterFrame = {});
  // Ends the play from inside an after-frame hook: the step under way stops after that frame and
  // no further step plays.
  void halt() { halted_ = true; }
  bool halted() const { return halted_; }

  double elapsed() const { return loop_.elapsed(); }
  float frameDelta() const { return loop_.frameDelta(); }
  bool fingerDown(int finger) const;
  // Where the finger is, or was last seen.
  engine::Vec2 fingerAt(int finger) const;
  int fingersDown() const;
  bool mouseButtonDown(int button) const;
  bool anythingPressed() const;
  // Screen pixels of a step's point (world points go through the main camera).
  engine::Vec2 screenPoint(const ScriptStep& s) const;

 private:
  struct Finger {
    bool down = false;
    engine::Vec2 at;
  };
  void cancelEverything();

  engine::World& world_;
  HeadlessLoop loop_;
  std::array<Finger, ScriptStep::kMaxFingers> fingers_{};
  std::array<bool, 3> mouseHeld_{};
  engine::Vec2 mouseAt_;
  bool halted_ = false;
};

}  // namespace platform
