/*
 * Tracks each capture as a flag and tween pair, and lowers a flag when its last playing tween is
 * gone.
 */
#include "game/park/capture_watch.h"

#include <algorithm>

namespace game::park {

CaptureWatch::~CaptureWatch() {
  for (Capture& c : captures_) *c.flag = false;
  takenThisFrame = false;
}

void CaptureWatch::hold(engine::World& world, bool& flag, engine::TweenHandle capture) {
  takenThisFrame = true;
  world.system<CaptureWatch>().captures_.push_back({&flag, std::move(capture)});
}

void CaptureWatch::beforeUpdate(engine::World&) {
  takenThisFrame = false;
  // A paused capture tween never completes: nothing in the park plays one again.
  std::vector<bool*> ended;
  // Ended flags are only collected here, because captures_ is still being rearranged.
  std::erase_if(captures_, [&](const Capture& c) {
    if (c.tween.isPlaying()) return false;
    ended.push_back(c.flag);
    return true;
  });
  for (bool* flag : ended) {
    // Receivers may share a flag: if one of two captures ends, the other keeps it up.
    bool stillHeld = std::any_of(captures_.begin(), captures_.end(),
                                 [&](const Capture& c) { return c.flag == flag; });
    if (!stillHeld) *flag = false;
  }
}

}  // namespace game::park
