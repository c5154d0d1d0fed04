#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "platform/headless/input_script.h"
#include "platform/headless/script_player.h"

namespace platform {

// A random player that hunts for faults the way a small child plays: taps, short and long
// drags, two and three fingers at once, touches the platform cancels, the window losing focus,
// the back key, the mouse, and moves too fast to follow. It plays through the script player at
// simulated time, so one seed on the same content plays the same frames every time. Most of
// its touches aim at what can be touched (colliders and buttons on the screen), so it also
// follows the scene's own buttons wherever they lead.
class MonkeyPlayer {
 public:
  // At rest once nothing has been pressed for this long and every tween that ends has ended:
  // well past the item mover's 0.05 s drop wait and a drop's 0.5 s fall.
  static constexpr double kSettleSeconds = 1;
  // Steps kept for the report of a failure.
  static constexpr size_t kRecentSteps = 40;

  struct Moment {
    long frame = 0;     // the world's frame count
    double played = 0;  // seconds of this play so far
    bool settled = false;
  };
  // Called after every frame; false stops the play there.
  using FrameCheck = std::function<bool(engine::World&, const Moment&)>;

  struct Counts {
    long frames = 0;
    long gestures = 0;
    long touches = 0;  // fingers put down and left mouse presses
    long settledFrames = 0;
    std::map<std::string, long> gestureKinds;
    Counts& operator+=(const Counts& o);
  };

  MonkeyPlayer(engine::World& world, uint64_t seed);

  // Boxes in the scene (world units) worth touching besides colliders and buttons: things a
  // game picks by their picture. Asked afresh for every aimed touch.
  using TargetSource = std::function<void(engine::World&, std::vector<engine::Bounds>&)>;
  void setExtraTargets(TargetSource source) { extraTargets_ = std::move(source); }

  // Plays gestures for `seconds` of game time, then lets everything come to rest; false as soon
  // as the check says so.
  bool play(double seconds, const FrameCheck& check);
  const Counts& counts() const { return counts_; }
  // The last steps played, as input-script lines, oldest first.
  std::vector<std::string> recentSteps() const {
    return std::vector<std::string>(recent_.begin(), recent_.end());
  }

 private:
  using Steps = std::vector<ScriptStep>;

  Steps nextGesture(std::string& kind);
  Steps tap();
  Steps drag(int moves, double pauseChance);
  Steps fastMove();
  Steps fingers(int count);
  Steps cancelMidDrag();
  Steps focusLostMidDrag();
  Steps backPress();
  Steps mouse();
  Steps rest();

  // A screen point: on something that can be touched, most of the time.
  engine::Vec2 somewhere(double aimChance = 0.7);
  engine::Vec2 anywhere();
  engine::Vec2 near(engine::Vec2 p, float radius);
  std::optional<engine::Vec2> target();

  double uniform();  // [0, 1)
  double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int upTo(int n) { return int(uniform() * n); }  // 0 .. n-1
  bool chance(double p) { return uniform() < p; }

  static ScriptStep step(ScriptStep::Kind kind, engine::Vec2 at = {}, int finger = 0);
  static ScriptStep wait(double seconds);

  engine::World& world_;
  std::mt19937_64 rng_;
  ScriptPlayer player_;
  Counts counts_;
  std::deque<std::string> recent_;
  TargetSource extraTargets_;
};

}  // namespace platform
