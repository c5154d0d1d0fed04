#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Float time sums drift by a few ulps; a wait that is due "at" a frame's time must still fire.
constexpr double kTimeSlack = 1e-6;

bool ownerAlive(const Ref<Component>& r) {
  return r && !r->isBeingDestroyed();
}

}  // namespace

Scheduler::~Scheduler() = default;

void Scheduler::invoke(Component& owner, std::string_view method, double due, float repeatRate) {
  invokes_.push_back(
      {Ref<Component>(&owner), std::string(method), due, repeatRate, nextInvokeOrder_++});
}

void Scheduler::cancelInvokes(const Component& owner) {
  for (auto& i : invokes_) {
    if (i.owner.get() == &owner) i.cancelled = true;
  }
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view method) {
  for (auto& i : invokes_) {
    if (i.owner.get() == &owner && i.method == method) i.cancelled = true;
  }
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& i) {
    return !i.cancelled && i.owner.get() == &owner && i.method == method;
  });
}

void Scheduler::fireInvokes(double now) {
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (!invokes_[i].cancelled && invokes_[i].due <= now + kTimeSlack) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
    return invokes_[a].order < invokes_[b].order;
  });
  for (size_t idx : due) {
    // Copy what we need: the call may add invokes and reallocate the vector.
    PendingInvoke& entry = invokes_[idx];
    if (entry.cancelled) continue;
    Ref<Component> owner = entry.owner;
    std::string method = entry.method;
    if (entry.repeatRate > 0) {
      entry.due += entry.repeatRate;
    } else {
      entry.cancelled = true;
    }
    if (!ownerAlive(owner)) continue;
    const auto* fn = owner->typeInfo().method(method);
    if (!fn) {
      logWarning("core", "Trying to Invoke method: " + owner->typeName() + "." + method +
                             " couldn't be called.");
      continue;
    }
    (*fn)(*owner);
  }
  std::erase_if(invokes_,
                [](const PendingInvoke& i) { return i.cancelled || !ownerAlive(i.owner); });
}

RoutineId Scheduler::start(Component& owner, Routine routine, long frame, double now,
                           double realNow) {
  if (!routine.valid()) return 0;
  auto entry = std::make_unique<RunningRoutine>();
  entry->id = nextRoutineId_++;
  entry->owner = Ref<Component>(&owner);
  entry->routine = std::move(routine);
  RunningRoutine& r = *entry;
  routines_.push_back(std::move(entry));
  RoutineId id = r.id;
  // Runs at once up to the first wait. The vector may grow while it runs; the entry stays put.
  runOnce(r);
  if (r.stopped || r.routine.done()) {
    stopEntry(r);
    return r.stopped ? 0 : id;
  }
  setDue(r, frame, now, realNow);
  return id;
}

void Scheduler::setDue(RunningRoutine& r, long frame, double now, double realNow) {
  const WaitRequest& w = r.routine.wait();
  r.yieldFrame = frame;
  switch (w.kind) {
    case WaitRequest::Kind::NextFrame:
      r.due = 0;
      break;
    case WaitRequest::Kind::Seconds:
      r.due = now + w.seconds;
      break;
    case WaitRequest::Kind::RealSeconds:
      r.due = realNow + w.seconds;
      break;
  }
}

void Scheduler::runOnce(RunningRoutine& r) {
  r.onStack = true;
  r.routine.resume();
  r.onStack = false;
}

void Scheduler::stopEntry(RunningRoutine& r) {
  r.stopped = true;
  // A routine still on the call stack (it stopped itself, or a routine it started stopped it)
  // keeps its frame until it reaches its next wait; freeing it now would pull the frame out from
  // under the code that is running in it.
  if (!r.onStack) r.routine = Routine();
}

void Scheduler::stop(RoutineId id) {
  for (auto& r : routines_) {
    if (r->id == id && !r->stopped) stopEntry(*r);
  }
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& r : routines_) {
    if (!r->stopped && r->owner.get() == &owner) stopEntry(*r);
  }
}

bool Scheduler::isRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const auto& r) { return r->id == id && !r->stopped; });
}

size_t Scheduler::routineCount() const {
  return size_t(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; }));
}

void Scheduler::resumeRoutines(long frame, double now, double realNow) {
  const size_t count = routines_.size();  // routines started during this pass wait for the next
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine* r = routines_[i].get();
    if (r->stopped) continue;
    if (!ownerAlive(r->owner)) {
      stopEntry(*r);
      continue;
    }
    const WaitRequest& w = r->routine.wait();
    bool ready = false;
    switch (w.kind) {
      case WaitRequest::Kind::NextFrame:
        ready = frame > r->yieldFrame;
        break;
      case WaitRequest::Kind::Seconds:
        ready = frame > r->yieldFrame && now + kTimeSlack >= r->due;
        break;
      case WaitRequest::Kind::RealSeconds:
        ready = frame > r->yieldFrame && realNow + kTimeSlack >= r->due;
        break;
    }
    if (!ready) continue;
    runOnce(*r);
    if (r->stopped || r->routine.done()) {
      r->stopped = true;
      r->routine = Routine();
    } else {
      setDue(*r, frame, now, realNow);
    }
  }
  std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

}  // namespace engine
