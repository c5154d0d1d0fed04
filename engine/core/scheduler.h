#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class GameObject;

// Delayed calls by method name and routines, for one world. Everything here runs on game
// (scaled) time unless it asks for real time, and stops silently once its owner is gone.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  void invoke(Component& owner, std::string_view method, double due, float repeatRate);
  void cancelInvokes(const Component& owner);
  void cancelInvoke(const Component& owner, std::string_view method);
  bool isInvoking(const Component& owner, std::string_view method) const;
  // Fires every call due at `now` that was requested before this pass.
  void fireInvokes(double now);

  RoutineId start(Component& owner, Routine routine, long frame, double now, double realNow);
  void stop(RoutineId id);
  void stopAll(const Component& owner);
  bool isRunning(RoutineId id) const;
  size_t routineCount() const;
  // Resumes every routine whose wait is over in this frame.
  void resumeRoutines(long frame, double now, double realNow);

 private:
  struct PendingInvoke {
    Ref<Component> owner;
    std::string method;
    double due;
    float repeatRate;  // 0: once
    uint64_t order;
    bool cancelled = false;
  };
  struct RunningRoutine {
    RoutineId id;
    Ref<Component> owner;
    Routine routine;
    long yieldFrame = 0;
    double due = 0;  // scaled or real, by the routine's wait kind
    bool stopped = false;
    bool onStack = false;  // running now, maybe under routines it started
  };
  void setDue(RunningRoutine& r, long frame, double now, double realNow);
  void runOnce(RunningRoutine& r);
  void stopEntry(RunningRoutine& r);

  std::vector<PendingInvoke> invokes_;
  uint64_t nextInvokeOrder_ = 0;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  RoutineId nextRoutineId_ = 1;
};

}  // namespace engine
