#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include "engine/core/coroutine_support.h"

namespace engine {

using RoutineId = uint64_t;

// What a routine waits for at a co_await.
struct WaitRequest {
  enum class Kind { NextFrame, Seconds, RealSeconds };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
};

// Awaitables: `co_await waitSeconds(1.0f);` waits one second of game time.
struct WaitAwaiter;
WaitAwaiter nextFrame();
WaitAwaiter waitSeconds(float seconds);
WaitAwaiter waitRealSeconds(float seconds);

// A routine: a coroutine that waits and goes on, driven by the world's scheduler.
// Write one as a member function returning Routine and start it with startRoutine().
class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return bool(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  void resume() { handle_.resume(); }
  const WaitRequest& wait() const { return handle_.promise().wait; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  coro::coroutine_handle<promise_type> handle_;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = request;
  }
  void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() {
  return {{WaitRequest::Kind::NextFrame, 0}};
}
inline WaitAwaiter waitSeconds(float s) {
  return {{WaitRequest::Kind::Seconds, s}};
}
inline WaitAwaiter waitRealSeconds(float s) {
  return {{WaitRequest::Kind::RealSeconds, s}};
}

}  // namespace engine
