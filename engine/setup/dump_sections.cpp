/*
 * Adds the engine's own sections to a state dump. Three callbacks each take one object and write
 * into that object's JSON entry, and a fourth writes the events into the dump as a whole. An
 * object with nothing to show for a section gets no key for it, whereas addEvents writes "events"
 * even when the world has no journal.
 */
#include "engine/setup/dump_sections.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/event_journal.h"
#include "engine/scene/state_dump.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// What can be touched and where.
void addColliderBounds(const GameObject& object, nlohmann::json& entry) {
  nlohmann::json list = nlohmann::json::array();
  for (auto* c : object.getComponents<Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    Bounds b = c->bounds();
    list.push_back({{"center", {b.center.x, b.center.y}}, {"extents", {b.extents.x, b.extents.y}}});
  }
  if (!list.empty()) entry["colliderBounds"] = list;
}

void addAnimatorState(const GameObject& object, nlohmann::json& entry) {
  const auto* animator = object.getComponent<Animator>();
  if (!animator) return;
  entry["animator"] = {{"state", animator->currentStateName()},
                       {"time", animator->stateTime()},
                       {"normalizedTime", animator->normalizedTime()}};
}

// A tween's target is the transform, a component or the object itself.
bool belongsTo(const Object* target, const GameObject& object) {
  // Addresses are compared, so only this very object matches. A null target belongs to no object,
  // since dynamic_cast of null gives null.
  if (target == &object || target == &object.transform()) return true;
  const auto* c = dynamic_cast<const Component*>(target);
  return c && &c->gameObject() == &object;
}

void addRunningTweens(const GameObject& object, nlohmann::json& entry) {
  // This runs once per object and walks the whole tween list: 100 objects and 20 live tweens make
  // 2000 checks.
  const auto* tweens = object.world().findSystem<TweenManager>();
  if (!tweens) return;
  nlohmann::json list = nlohmann::json::array();
  for (const Tween* t : tweens->liveTweens()) {
    if (!belongsTo(t->target(), object)) continue;
    const double left = t->timeLeft();
    // A negative time left is written as the string "endless", so readers must accept a string or
    // a number here.
    list.push_back({{"kind", std::string(t->kind())},
                    {"timeLeft", left < 0 ? nlohmann::json("endless") : nlohmann::json(left)},
                    {"paused", t->isPaused()}});
  }
  if (!list.empty()) entry["tweens"] = list;
}

void addEvents(World& world, nlohmann::json& dump) {
  const auto* journal = world.findSystem<EventJournal>();
  dump["events"] = journal ? journal->toJson() : nlohmann::json::array();
  if (journal && journal->dropped() > 0) dump["eventsDropped"] = journal->dropped();
}

}  // namespace

void registerEngineDumpSections() {
  // The static's initializer runs on the first call only, which keeps a callback from being
  // registered twice.
  static const bool once = [] {
    registerDumpExtension(addColliderBounds);
    registerDumpExtension(addAnimatorState);
    registerDumpExtension(addRunningTweens);
    registerWorldDumpExtension(addEvents);
    return true;
  }();
  (void)once;
}

}  // namespace engine
