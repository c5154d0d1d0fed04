#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace engine {

class Object;

// What was raised during a run, for the state dump: touch events, pick-ups and releases, placed
// events, clicks, animation events. The code that raises an event notes it here with the object
// that raised it; a note right after one of the same event by the same object (a drag's moves)
// only counts up, so a long run stays readable. The oldest entries go first beyond kMaxEntries.
class EventJournal : public WorldSystem {
 public:
  static constexpr size_t kMaxEntries = 4000;

  struct Entry {
    double time = 0;  // game seconds of the first note
    long frame = 0;
    std::string object;  // its path when noted; "" for none
    std::string event;
    int count = 1;
    double lastTime = 0;
    const void* source = nullptr;  // compared only, never followed
  };

  explicit EventJournal(World& world) : world_(world) {}

  static void note(World& world, const Object* source, std::string_view event) {
    world.system<EventJournal>().add(source, event);
  }
  void add(const Object* source, std::string_view event);

  const std::deque<Entry>& entries() const { return entries_; }
  size_t dropped() const { return dropped_; }
  void clear();
  // [{"time": 1.2, "frame": 72, "object": "Teddy", "event": "OnTouchDown"}, ...]; "count" and
  // "lastTime" appear where notes were merged.
  nlohmann::json toJson() const;

 private:
  World& world_;
  std::deque<Entry> entries_;
  size_t dropped_ = 0;
};

}  // namespace engine
