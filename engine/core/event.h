#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A multicast delegate. Adding the same handler twice makes it run twice; removing takes away one
// occurrence (the last added); raising with no handlers does nothing. Handlers bound to an Object
// stop running once that object is destroyed, even if it never removed them. Copying an event
// (when a template is copied) gives an empty one: subscriptions belong to the original.
template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <class C>
  void add(C* owner, void (C::*method)(Args...)) {
    // Handlers of destroyed owners go here: an event that outlives a world (a process-wide one)
    // would otherwise keep every handler of every world torn down without disabling.
    std::erase_if(handlers_, [](const Handler& h) { return h.life && !h.life->object; });
    handlers_.push_back(Handler{keyOf(owner, method), lifeOf(owner),
                                [owner, method](Args... a) { (owner->*method)(a...); }});
  }
  template <class C>
  void remove(C* owner, void (C::*method)(Args...)) {
    Key k = keyOf(owner, method);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->key == k) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  // A free handler; `token` identifies it for remove(token).
  void add(const void* token, std::function<void(Args...)> fn) {
    handlers_.push_back(Handler{Key{token, {}}, {}, std::move(fn)});
  }
  void remove(const void* token) {
    Key k{token, {}};
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->key == k) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  size_t count() const { return handlers_.size(); }

  // Handlers added or removed while raising take effect from the next raise.
  void raise(Args... args) const {
    if (handlers_.empty()) return;
    std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) {
      if (h.life && !h.life->object) continue;
      h.fn(args...);
    }
  }
  void operator()(Args... args) const { raise(args...); }

 private:
  struct Key {
    const void* owner;
    std::array<unsigned char, 2 * sizeof(void*)> method;
    bool operator==(const Key&) const = default;
  };
  struct Handler {
    Key key;
    std::shared_ptr<LifeBlock> life;
    std::function<void(Args...)> fn;
  };
  template <class C, class M>
  static Key keyOf(C* owner, M method) {
    Key k{owner, {}};
    static_assert(sizeof(M) <= sizeof(k.method));
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
  }
  template <class C>
  static std::shared_ptr<LifeBlock> lifeOf(C* owner) {
    if constexpr (std::is_base_of_v<Object, C>)
      return owner->life();
    else
      return {};
  }
  std::vector<Handler> handlers_;
};

}  // namespace engine
