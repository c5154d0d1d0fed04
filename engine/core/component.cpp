/*
 * Reaches the world through the owning object and forwards timers and routines to the world's
 * scheduler, passing this component so they can be cancelled by owner. The owner must be set
 * before any of these calls, since it is dereferenced without a test.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}

World& Component::world() const {
  return owner_->world();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyMarked_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the hooks run, so isActiveAndEnabled() already gives the new answer inside them; an
  // audio source that plays from onEnable depends on this.
  enabled_ = enabled;
  // The new flag is kept, but no hook is delivered while the object is inactive or this component
  // is marked for destruction.
  if (destroyMarked_ || !owner_->activeInHierarchy()) return;
  World& w = world();
  if (enabled) {
    w.deliverEnable(*this);
  } else {
    w.deliverDisable(*this);
  }
}

void Component::invoke(std::string_view method, float seconds) {
  // A repeat rate of 0 means a single call.
  invokeRepeating(method, seconds, 0);
}

void Component::invokeRepeating(std::string_view method, float seconds, float repeatRate) {
  if (destroyMarked_) return;
  World& w = world();
  // The scheduler gets an absolute due time: 2.5 seconds asked for at 10 gives 12.5.
  w.scheduler().invoke(*this, method, w.now_ + double(seconds), repeatRate);
}

void Component::cancelInvoke() {
  world().scheduler().cancelInvokes(*this);
}

void Component::cancelInvoke(std::string_view method) {
  world().scheduler().cancelInvoke(*this, method);
}

bool Component::isInvoking(std::string_view method) const {
  return world().scheduler().isInvoking(*this, method);
}

RoutineId Component::startRoutine(Routine routine) {
  if (destroyMarked_ || !owner_->activeInHierarchy()) {
    logWarning("core", "routine not started: object '" + owner_->name() + "' is inactive");
    return 0;
  }
  World& w = world();
  return w.scheduler().start(*this, std::move(routine), w.time_.frameCount, w.now_, w.realNow_);
}

void Component::stopRoutine(RoutineId id) {
  world().scheduler().stop(id);
}

void Component::stopAllRoutines() {
  world().scheduler().stopAll(*this);
}

}  // namespace engine
