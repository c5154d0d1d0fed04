#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/services/analytics.h"

namespace game {

// One event as a service received it.
struct AnalyticsRecord {
  enum class Kind { Design, Progression };
  Kind kind = Kind::Design;
  std::string id;  // design events
  ProgressionStatus status = ProgressionStatus::Start;
  std::vector<std::string> names;  // progression events
  std::optional<int> score;

  bool operator==(const AnalyticsRecord&) const = default;
};

// Keeps every event in memory, in order, so a test can read back exactly what was sent.
class RecordedAnalytics : public AnalyticsService {
 public:
  void start() override { ++starts; }
  void designEvent(std::string_view eventId) override {
    events.push_back({AnalyticsRecord::Kind::Design, std::string(eventId)});
  }
  void progressionEvent(ProgressionStatus status, const std::vector<std::string>& names,
                        std::optional<int> score) override {
    events.push_back({AnalyticsRecord::Kind::Progression, "", status, names, score});
  }

  // The identifiers of the design events, in order.
  std::vector<std::string> designIds() const {
    std::vector<std::string> out;
    for (const AnalyticsRecord& e : events) {
      if (e.kind == AnalyticsRecord::Kind::Design) out.push_back(e.id);
    }
    return out;
  }

  int starts = 0;
  std::vector<AnalyticsRecord> events;
};

}  // namespace game
