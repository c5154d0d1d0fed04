/*
 * Keeps one process-wide list of named callbacks and runs them in turn, each handed the caller's
 * vector.
 */
#include "game/touch_targets.h"

#include <utility>

namespace game {
namespace {

struct Source {
  std::string name;
  TouchTargetSource collect;
};

std::vector<Source>& sources() {
  static std::vector<Source> all;
  return all;
}

}  // namespace

void addTouchTargets(std::string name, TouchTargetSource source) {
  for (Source& s : sources()) {
    // A replacement keeps the old entry's place, so the order of collection does not change.
    if (s.name == name) {
      s.collect = std::move(source);
      return;
    }
  }
  sources().push_back({std::move(name), std::move(source)});
}

void collectTouchTargets(engine::World& world, std::vector<engine::Bounds>& out) {
  for (const Source& s : sources()) s.collect(world, out);
}

}  // namespace game
