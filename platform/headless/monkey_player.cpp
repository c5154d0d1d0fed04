#include "platform/headless/monkey_player.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace platform {
namespace {

using Kind = ScriptStep::Kind;

// The frame a touch gesture steps at, as the script player plays it.
constexpr float kFrameDelta = HeadlessLoop::kDefaultFrameDelta;
// A finger that wanders this far in one step moves faster than anything can follow.
constexpr float kFastMovePixels = 600;

// Something is still pressed, or lifting this frame.
bool inputBusy(engine::World& world) {
  auto& input = world.system<engine::Input>();
  const engine::Input::ModalRead all(input);  // the monkey's own presses, whoever holds them
  if (input.touchCount() > 0 || input.pointerHeld() || input.pointerUp() || input.backHeld()) {
    return true;
  }
  for (int b = 0; b < engine::Input::kMouseButtonCount; ++b) {
    if (input.mouseButtonHeld(b) || input.mouseButtonUp(b)) return true;
  }
  return false;
}

// A playing tween that will end is still on its way; an endless one (a looping decoration)
// never is, and a paused one (a drop that hands over to an animation pauses its move) waits
// for someone to play it again.
bool tweensUnderWay(engine::World& world) {
  const auto* tweens = world.findSystem<engine::TweenManager>();
  if (!tweens) return false;
  for (const engine::Tween* t : tweens->liveTweens()) {
    if (!t->isPaused() && t->timeLeft() >= 0) return true;
  }
  return false;
}

}  // namespace

MonkeyPlayer::Counts& MonkeyPlayer::Counts::operator+=(const Counts& o) {
  frames += o.frames;
  gestures += o.gestures;
  touches += o.touches;
  settledFrames += o.settledFrames;
  for (const auto& [kind, n] : o.gestureKinds) gestureKinds[kind] += n;
  return *this;
}

MonkeyPlayer::MonkeyPlayer(engine::World& world, uint64_t seed)
    : world_(world), rng_(seed), player_(world, kFrameDelta) {}

double MonkeyPlayer::uniform() {
  // 53 random bits: the same numbers from the same seed with any standard library.
  return double(rng_() >> 11) * 0x1.0p-53;
}

ScriptStep MonkeyPlayer::step(Kind kind, engine::Vec2 at, int finger) {
  ScriptStep s;
  s.kind = kind;
  s.point = at;
  s.finger = finger;
  return s;
}

ScriptStep MonkeyPlayer::wait(double seconds) {
  ScriptStep s;
  s.kind = Kind::Wait;
  s.seconds = float(seconds);
  return s;
}

engine::Vec2 MonkeyPlayer::anywhere() {
  const auto& screen = engine::Screen::of(world_);
  return {float(between(0, screen.width())), float(between(0, screen.height()))};
}

engine::Vec2 MonkeyPlayer::near(engine::Vec2 p, float radius) {
  const auto& screen = engine::Screen::of(world_);
  const float x = p.x + float(between(-radius, radius));
  const float y = p.y + float(between(-radius, radius));
  return {std::clamp(x, 0.0f, float(screen.width())), std::clamp(y, 0.0f, float(screen.height()))};
}

std::optional<engine::Vec2> MonkeyPlayer::target() {
  const auto& screen = engine::Screen::of(world_);
  auto onScreen = [&](engine::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= float(screen.width()) && p.y <= float(screen.height());
  };
  std::vector<engine::Vec2> candidates;
  if (engine::Camera* camera = engine::Camera::main(world_)) {
    auto aimInside = [&](const engine::Bounds& b) {
      const engine::Vec3 w{b.center.x + float(between(-1, 1)) * b.extents.x,
                           b.center.y + float(between(-1, 1)) * b.extents.y, 0};
      const engine::Vec3 s = camera->worldToScreenPoint(w);
      if (onScreen({s.x, s.y})) candidates.push_back({s.x, s.y});
    };
    for (auto* c : world_.findObjectsOfType<engine::Collider2D>()) {
      if (c->isActiveAndEnabled()) aimInside(c->bounds());
    }
    if (extraTargets_) {
      std::vector<engine::Bounds> boxes;
      extraTargets_(world_, boxes);
      for (const engine::Bounds& b : boxes) aimInside(b);
    }
  }
  for (auto* button : world_.findObjectsOfType<engine::Button>()) {
    const auto* rect = button->getComponent<engine::UiRect>();
    if (!rect || !button->isActiveAndEnabled()) continue;
    const engine::Rect r = rect->screenRect();
    const engine::Vec2 p{r.x + float(uniform()) * r.width, r.y + float(uniform()) * r.height};
    if (onScreen(p)) candidates.push_back(p);
  }
  if (candidates.empty()) return std::nullopt;
  return candidates[size_t(upTo(int(candidates.size())))];
}

engine::Vec2 MonkeyPlayer::somewhere(double aimChance) {
  if (chance(aimChance)) {
    if (auto t = target()) return *t;
  }
  return anywhere();
}

// Every draw from the generator is a statement of its own: compilers order the arguments of one
// call differently, and the same seed must play the same with either.
MonkeyPlayer::Steps MonkeyPlayer::tap() {
  const engine::Vec2 at = somewhere(0.8);
  const int finger = chance(0.2) ? 1 + upTo(2) : 0;
  return {step(Kind::Tap, at, finger)};
}

MonkeyPlayer::Steps MonkeyPlayer::drag(int moves, double pauseChance) {
  Steps s;
  engine::Vec2 at = somewhere();
  const engine::Vec2 to = somewhere(0.5);
  s.push_back(step(Kind::Down, at));
  for (int i = 1; i <= moves; ++i) {
    const float f = float(i) / float(moves);
    at = near(at + (to - at) * f, 20);
    s.push_back(step(Kind::Move, at));
    if (chance(pauseChance)) s.push_back(wait(between(0.02, 0.4)));
  }
  s.push_back(step(Kind::Up));
  return s;
}

MonkeyPlayer::Steps MonkeyPlayer::fastMove() {
  Steps s;
  engine::Vec2 at = somewhere();
  s.push_back(step(Kind::Down, at));
  const int jumps = 1 + upTo(3);
  for (int i = 0; i < jumps; ++i) {
    engine::Vec2 to = anywhere();
    // Far across the screen in a single frame.
    if ((to - at).length() < kFastMovePixels)
      to = {float(engine::Screen::of(world_).width()) - to.x, to.y};
    at = to;
    s.push_back(step(Kind::Move, at));
  }
  s.push_back(step(chance(0.15) ? Kind::Cancel : Kind::Up));
  return s;
}

MonkeyPlayer::Steps MonkeyPlayer::fingers(int count) {
  Steps s;
  std::vector<engine::Vec2> at(static_cast<size_t>(count));
  for (int f = 0; f < count; ++f) {
    at[size_t(f)] = somewhere();
    s.push_back(step(Kind::Down, at[size_t(f)], f));
    if (chance(0.5)) {
      at[size_t(f)] = near(at[size_t(f)], 60);
      s.push_back(step(Kind::Move, at[size_t(f)], f));
    }
  }
  const int moves = 2 + upTo(10);
  for (int i = 0; i < moves; ++i) {
    const int f = upTo(count);
    at[size_t(f)] = near(at[size_t(f)], 80);
    s.push_back(step(Kind::Move, at[size_t(f)], f));
  }
  // They lift in any order; now and then the platform cancels one.
  std::vector<int> order(static_cast<size_t>(count));
  for (int f = 0; f < count; ++f) order[size_t(f)] = f;
  for (int i = count - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(upTo(i + 1))]);
  for (int f : order) s.push_back(step(chance(0.15) ? Kind::Cancel : Kind::Up, {}, f));
  return s;
}

MonkeyPlayer::Steps MonkeyPlayer::cancelMidDrag() {
  Steps s = drag(1 + upTo(8), 0.1);
  s.back() = step(Kind::Cancel);
  return s;
}

MonkeyPlayer::Steps MonkeyPlayer::focusLostMidDrag() {
  Steps s;
  engine::Vec2 at = somewhere();
  const bool withMouse = chance(0.3);
  s.push_back(withMouse ? step(Kind::MouseDown, at) : step(Kind::Down, at));
  const int moves = upTo(6);
  for (int i = 0; i < moves; ++i) {
    at = near(at, 120);
    s.push_back(step(withMouse ? Kind::MouseMove : Kind::Move, at));
  }
  if (!withMouse && chance(0.4)) s.push_back(step(Kind::Down, somewhere(), 1));
  s.push_back(step(Kind::FocusLost));
  return s;
}

MonkeyPlayer::Steps MonkeyPlayer::backPress() {
  if (chance(0.6)) return {step(Kind::Back)};
  // In the middle of a drag.
  Steps s;
  engine::Vec2 at = somewhere();
  s.push_back(step(Kind::Down, at));
  s.push_back(step(Kind::Move, at = near(at, 100)));
  s.push_back(step(Kind::Back));
  s.push_back(step(Kind::Move, near(at, 100)));
  s.push_back(step(Kind::Up));
  return s;
}

MonkeyPlayer::Steps MonkeyPlayer::mouse() {
  Steps s;
  engine::Vec2 at = anywhere();
  const int hovers = upTo(4);
  for (int i = 0; i < hovers; ++i) s.push_back(step(Kind::MouseMove, at = near(at, 200)));
  ScriptStep down = step(Kind::MouseDown, at = somewhere());
  if (chance(0.2)) down.button = 1 + upTo(2);  // right or middle: no touch
  s.push_back(down);
  const int moves = upTo(12);
  for (int i = 0; i < moves; ++i) s.push_back(step(Kind::MouseMove, at = near(at, 90)));
  ScriptStep up = step(Kind::MouseUp);
  up.button = down.button;
  s.push_back(up);
  return s;
}

MonkeyPlayer::Steps MonkeyPlayer::rest() {
  // Long enough, most of the time, for play to come to rest and be checked there.
  return {wait(chance(0.5) ? between(0.05, 0.6) : between(kSettleSeconds, kSettleSeconds + 1.5))};
}

MonkeyPlayer::Steps MonkeyPlayer::nextGesture(std::string& kind) {
  struct Choice {
    const char* kind;
    int weight;
  };
  static constexpr Choice kChoices[] = {
      {"tap", 18},        {"short drag", 18},   {"long drag", 9}, {"fast move", 7},
      {"two fingers", 8}, {"three fingers", 4}, {"cancel", 7},    {"focus lost", 5},
      {"back", 4},        {"mouse", 8},         {"rest", 12},
  };
  int total = 0;
  for (const Choice& c : kChoices) total += c.weight;
  int pick = upTo(total);
  size_t i = 0;
  while (pick >= kChoices[i].weight) pick -= kChoices[i++].weight;
  kind = kChoices[i].kind;
  switch (i) {
    case 0:
      return tap();
    case 1:
      return drag(2 + upTo(5), 0);
    case 2:
      return drag(15 + upTo(45), 0.1);
    case 3:
      return fastMove();
    case 4:
      return fingers(2);
    case 5:
      return fingers(3);
    case 6:
      return cancelMidDrag();
    case 7:
      return focusLostMidDrag();
    case 8:
      return backPress();
    case 9:
      return mouse();
    default:
      return rest();
  }
}

bool MonkeyPlayer::play(double seconds, const FrameCheck& check) {
  const double start = player_.elapsed();
  double lastBusy = start;
  bool stopped = false;
  ScriptPlayer::Hooks hooks;
  hooks.afterFrame = [&](engine::World& world) {
    if (stopped) return;
    ++counts_.frames;
    const double now = player_.elapsed();
    if (inputBusy(world)) lastBusy = now;
    Moment m;
    m.frame = world.time().frameCount;
    m.played = now - start;
    m.settled = now - lastBusy >= kSettleSeconds - 1e-9 && !tweensUnderWay(world);
    if (m.settled) ++counts_.settledFrames;
    if (!check(world, m)) {
      stopped = true;
      player_.halt();  // the world stays as the failing frame left it
    }
  };
  while (!stopped && player_.elapsed() - start < seconds) {
    std::string kind;
    Steps gesture = nextGesture(kind);
    ++counts_.gestures;
    ++counts_.gestureKinds[kind];
    if (kind == "cancel" || kind == "focus lost") {
      // As a child coming back after a call: long enough, often, for play to be checked at
      // rest before the next touch could tidy up after the interrupted one.
      if (chance(0.5)) gesture.push_back(wait(between(kSettleSeconds, kSettleSeconds + 1)));
    } else if (chance(0.5)) {
      gesture.push_back(wait(between(0, 0.3)));
    }
    for (const ScriptStep& s : gesture) {
      if (stopped) break;
      if (s.kind == Kind::Down || s.kind == Kind::Tap ||
          (s.kind == Kind::MouseDown && s.button == 0)) {
        ++counts_.touches;
      }
      recent_.push_back(formatScriptStep(s));
      if (recent_.size() > kRecentSteps) recent_.pop_front();
      player_.play(s, hooks);
    }
  }
  // Every gesture lifts what it pressed; then play comes to rest and is checked there too.
  if (!stopped) player_.runFor(kSettleSeconds + 0.5, hooks.afterFrame);
  return !stopped;
}

}  // namespace platform
