/*
 * Writes lifecycle calls and pings, with the object's name, into a journal owned by the test.
 * Several probes can share one journal, which then shows the order across objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace testing_support {

// Records "object:event" for every lifecycle call, to prove order.
class Probe : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Probe";
  static void describe(engine::TypeBuilder<Probe>& t) { t.method("Ping", &Probe::Ping); }

  std::vector<std::string>* journal = nullptr;
  int updates = 0;
  int fixedUpdates = 0;
  int pings = 0;

  void Ping() {
    ++pings;
    record("ping");
  }

 protected:
  void awake() override { record("awake"); }
  void onEnable() override { record("enable"); }
  void onDisable() override { record("disable"); }
  void start() override { record("start"); }
  void update() override {
    ++updates;
    record("update");
  }
  // Only counted, not journaled, so fixed steps do not appear among the recorded events.
  void fixedUpdate() override { ++fixedUpdates; }
  void onDestroy() override { record("destroy"); }

 private:
  void record(const char* what) {
    // Without a journal the counters still work; one that is set must outlive the probe, whose
    // destruction is recorded too.
    if (journal) journal->push_back(gameObject().name() + ":" + what);
  }
};

}  // namespace testing_support
