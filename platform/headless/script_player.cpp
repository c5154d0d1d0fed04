/*
 * Turns each step into calls on the engine's input service and then runs the frames in which the
 * game sees them. The arrays of fingers and mouse buttons mirror what the service was last told,
 * so a release or cancel is sent only for something that is down. Input steps open an input frame,
 * send their events and then step the loop, in that order. Once the halt flag is set, which an
 * after-frame hook can do mid-step, no more frames run.
 */
#include "platform/headless/script_player.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace platform {

ScriptPlayer::ScriptPlayer(engine::World& world, float frameDelta)
    : world_(world), loop_(world, frameDelta) {}

// A world point is taken at depth 0 and converted when the step plays, so it follows the camera's
// place at that moment. With no main camera the coordinates come back unchanged.
engine::Vec2 ScriptPlayer::screenPoint(const ScriptStep& s) const {
  if (!s.worldPoint) return s.point;
  engine::Camera* camera = engine::Camera::main(world_);
  if (!camera) return s.point;
  engine::Vec3 p = camera->worldToScreenPoint({s.point.x, s.point.y, 0});
  return {p.x, p.y};
}

// A finger number out of range counts as not down here, whereas `play` clamps it to the nearest
// finger.
bool ScriptPlayer::fingerDown(int finger) const {
  return finger >= 0 && finger < ScriptStep::kMaxFingers && fingers_[size_t(finger)].down;
}

engine::Vec2 ScriptPlayer::fingerAt(int finger) const {
  if (finger < 0 || finger >= ScriptStep::kMaxFingers) return {};
  return fingers_[size_t(finger)].at;
}

int ScriptPlayer::fingersDown() const {
  return int(
      std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.down; }));
}

bool ScriptPlayer::mouseButtonDown(int button) const {
  return button >= 0 && button < 3 && mouseHeld_[size_t(button)];
}

bool ScriptPlayer::anythingPressed() const {
  return fingersDown() > 0 ||
         std::find(mouseHeld_.begin(), mouseHeld_.end(), true) != mouseHeld_.end();
}

// Runs one frame at a time so that a halt takes effect after the current frame. The 1e-9 keeps
// rounding from adding a frame: with frames of 0.25 s, 0.5 s takes two and 0.6 s takes three. Zero
// seconds runs none.
void ScriptPlayer::runFor(double seconds, const FrameHook& afterFrame) {
  const double end = loop_.elapsed() + seconds - 1e-9;  // as HeadlessLoop::runFor
  while (!halted_ && loop_.elapsed() < end) loop_.stepFrames(1, afterFrame);
}

// What the window does when it loses focus: fingers cancelled, mouse buttons released where the
// mouse was last seen.
void ScriptPlayer::cancelEverything() {
  auto& input = world_.system<engine::Input>();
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
}

bool ScriptPlayer::play(const ScriptStep& s, const Hooks& hooks) {
  auto& input = world_.system<engine::Input>();
  using Kind = ScriptStep::Kind;
  // The parser keeps numbers in range; a hand-made step out of range is taken as the nearest.
  const int id = std::clamp(s.finger, 0, ScriptStep::kMaxFingers - 1);
  const int button = std::clamp(s.button, 0, 2);
  Finger& finger = fingers_[size_t(id)];
  // Checked before anything is sent, so a step played after a halt leaves the input untouched.
  if (halted_) return false;
  switch (s.kind) {
    case Kind::Wait:
      runFor(s.seconds, hooks.afterFrame);
      return !halted_;
    case Kind::Dump:
      return hooks.dump && hooks.dump(world_, s.path);
    case Kind::Down:
      input.beginFrame();
      if (finger.down) input.touchUp(id, finger.at);  // a second down lifts it first
      finger.at = screenPoint(s);
      input.touchDown(id, finger.at);
      finger.down = true;
      break;
    case Kind::Move:
      input.beginFrame();
      finger.at = screenPoint(s);
      // Moving a lifted finger sends nothing and only updates its remembered place, but the frame
      // still passes.
      if (finger.down) input.touchMove(id, finger.at);
      break;
    case Kind::Up:
      input.beginFrame();
      if (finger.down) input.touchUp(id, finger.at);
      finger.down = false;
      break;
    case Kind::Tap:
      input.beginFrame();
      if (finger.down) input.touchUp(id, finger.at);
      finger.at = screenPoint(s);
      input.touchDown(id, finger.at);
      finger.down = true;
      // The press gets a frame of its own, so the game sees the finger down before the release
      // arrives in the next one. A halt during this frame leaves the finger down.
      loop_.stepFrames(1, hooks.afterFrame);
      if (halted_) return false;
      input.beginFrame();
      input.touchUp(id, finger.at);
      finger.down = false;
      break;
    case Kind::Cancel:
      input.beginFrame();
      if (finger.down) input.touchCancel(id);
      finger.down = false;
      break;
    case Kind::FocusLost:
      input.beginFrame();
      cancelEverything();
      break;
    case Kind::Back:
      input.beginFrame();
      input.key(engine::KeyCode::Escape, true);
      loop_.stepFrames(1, hooks.afterFrame);
      if (halted_) return false;
      input.beginFrame();
      input.key(engine::KeyCode::Escape, false);
      break;
    case Kind::MouseDown: {
      input.beginFrame();
      mouseAt_ = screenPoint(s);
      input.mouseMove(mouseAt_);
      bool& held = mouseHeld_[size_t(button)];
      // A button already held is released at the new point before it is pressed again, unlike a
      // second finger down, which lifts at the old point.
      if (held) input.mouseButton(button, false, mouseAt_);
      input.mouseButton(button, true, mouseAt_);
      held = true;
      break;
    }
    case Kind::MouseMove:
      input.beginFrame();
      mouseAt_ = screenPoint(s);
      input.mouseMove(mouseAt_);
      break;
    case Kind::MouseUp: {
      input.beginFrame();
      bool& held = mouseHeld_[size_t(button)];
      // The release happens where the mouse last was; the step's own point is not read.
      if (held) input.mouseButton(button, false, mouseAt_);
      held = false;
      break;
    }
  }
  // The frame shared by the input steps; for a tap or a back press it is the second one, carrying
  // the release.
  loop_.stepFrames(1, hooks.afterFrame);
  return !halted_;
}

// Whatever the steps leave pressed stays pressed through the extra seconds.
bool ScriptPlayer::playAll(const std::vector<ScriptStep>& steps, float extraSeconds,
                           const Hooks& hooks) {
  for (const ScriptStep& s : steps) {
    if (!play(s, hooks)) return false;
  }
  runFor(extraSeconds, hooks.afterFrame);
  return !halted_;
}

}  // namespace platform
