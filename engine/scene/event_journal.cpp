/*
 * Records raised events in a bounded queue and writes them out as JSON. add() either counts up the
 * newest entry or appends one, resolving the object's path at that moment, so the text outlives
 * the object.
 */
#include "engine/scene/event_journal.h"

#include "engine/core/game_object.h"
#include "engine/scene/object_path.h"

namespace engine {

void EventJournal::add(const Object* source, std::string_view event) {
  const Time& t = world_.time();
  if (!entries_.empty()) {
    Entry& last = entries_.back();
    // Only the newest entry is compared: notes A, A, B, A give three entries, the first with count
    // 2.
    if (last.source == source && last.event == event) {
      ++last.count;
      last.lastTime = t.time;
      return;
    }
  }
  Entry e;
  e.time = e.lastTime = t.time;
  e.frame = t.frameCount;
  e.source = source;
  e.event = std::string(event);
  if (const GameObject* go = referencedObject(source)) {
    e.object = objectPath(*go);
  } else if (const auto* c = dynamic_cast<const Component*>(source)) {
    e.object = objectPath(c->gameObject());
  }
  entries_.push_back(std::move(e));
  // Entry 4001 pushes out the oldest; dropped_ counts entries, so a merged one adds 1 whatever its
  // count.
  if (entries_.size() > kMaxEntries) {
    entries_.pop_front();
    ++dropped_;
  }
}

void EventJournal::clear() {
  entries_.clear();
  dropped_ = 0;
}

nlohmann::json EventJournal::toJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const Entry& e : entries_) {
    nlohmann::json j = {
        {"time", e.time}, {"frame", e.frame}, {"object", e.object}, {"event", e.event}};
    if (e.count > 1) {
      j["count"] = e.count;
      j["lastTime"] = e.lastTime;
    }
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace engine
