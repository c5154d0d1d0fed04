#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/check.h"

namespace engine {
namespace {

// Below this a frame delta counts as none: the tween neither starts nor writes nor calls back.
constexpr double kFrozenDelta = 1e-9;  // seconds

}  // namespace

TweenManager::TweenManager(World& /*world*/) {}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::add(Object& target, std::unique_ptr<TweenDriver> driver, float duration) {
  if (!ENGINE_CHECK(driver, "a tween needs a driver")) return {};
  tweens_.push_back(std::make_unique<Tween>(target, std::move(driver), duration));
  return TweenHandle(tweens_.back().get());
}

int TweenManager::kill(const Object& target, bool complete) {
  int count = 0;
  // Completing may start new tweens on the same target from onComplete; those stay alive.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.target() != &target || !t.isActive()) continue;
    ++count;
    if (complete)
      t.complete();
    else
      t.kill();
  }
  return count;
}

int TweenManager::pause(const Object& target) {
  int count = 0;
  for (auto& t : tweens_) {
    if (t->target() != &target || !t->isActive() || t->paused_) continue;
    t->paused_ = true;
    ++count;
  }
  return count;
}

int TweenManager::play(const Object& target) {
  int count = 0;
  for (auto& t : tweens_) {
    if (t->target() != &target || !t->isActive() || !t->paused_) continue;
    t->paused_ = false;
    ++count;
  }
  return count;
}

bool TweenManager::isTweening(const Object& target, bool onlyPlaying) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
    return t->target() == &target && (onlyPlaying ? t->isPlaying() : t->isActive());
  });
}

void TweenManager::killAll() {
  // Index loop: an onKill callback may add tweens, which stay alive.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) tweens_[i]->kill();
}

size_t TweenManager::activeCount() const {
  return size_t(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->isActive(); }));
}

std::vector<const Tween*> TweenManager::liveTweens() const {
  std::vector<const Tween*> out;
  for (const auto& t : tweens_) {
    if (t->isActive()) out.push_back(t.get());
  }
  return out;
}

void TweenManager::setTimeScale(float scale) {
  if (!ENGINE_CHECK(scale >= 0, "the tween time scale must not be negative")) return;
  timeScale_ = scale;
}

void TweenManager::afterUpdate(World& world) {
  const Time& time = world.time();
  const double scaled = double(time.deltaTime) * timeScale_;
  const double unscaled = double(time.unscaledDeltaTime) * timeScale_;
  // Index loop over the tweens that existed when the pass began: callbacks may add tweens (which
  // wait for the next frame) and kill any tween, but nothing is freed until the pass is over.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.killed_) continue;
    if (t.targetGone()) {
      t.kill();  // silently
      continue;
    }
    if (t.paused_) continue;
    double delta = (t.timeScaleIndependent_ ? unscaled : scaled) * t.timeScale_;
    if (delta <= kFrozenDelta) continue;
    t.advance(delta);
  }
  freeKilled();
}

void TweenManager::freeKilled() {
  // Moved out before they are freed: a callback's captured state may call back into the manager
  // from its destructor, and must find the list whole.
  std::vector<std::unique_ptr<Tween>> dead;
  auto kept = tweens_.begin();
  for (auto& slot : tweens_) {
    if (slot->killed_) {
      dead.push_back(std::move(slot));
      continue;
    }
    if (&*kept != &slot) *kept = std::move(slot);
    ++kept;
  }
  tweens_.erase(kept, tweens_.end());
}

}  // namespace engine
