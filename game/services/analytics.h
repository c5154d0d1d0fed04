#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail".
std::string_view toString(ProgressionStatus status);

// Where analytics events go. The game knows two kinds: design events, named by a text of parts
// separated by colons, and progression events, named by a status, one or more progression
// names and an optional score. A service never receives anything that identifies the device
// or the player: only these names, statuses and scores.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Readies the service; events that arrive before it are dropped.
  virtual void start() = 0;
  virtual void designEvent(std::string_view eventId) = 0;
  virtual void progressionEvent(ProgressionStatus status, const std::vector<std::string>& names,
                                std::optional<int> score) = 0;
};

// The game's few analytics calls behind one small interface. Never instantiated; the texts are
// neither checked nor shortened here. Main thread only.
class Analytics {
 public:
  Analytics() = delete;

  // Starts the service (once; later calls do nothing). Until then events are dropped, with one
  // log line the first time.
  static void init();
  // A design event "screenName:" followed by the name.
  static void LogScreen(std::string_view screenName);
  // A design event "category:name:value", the value in the general number format (1 gives
  // "1"). Colons inside the texts make more parts; nothing is attached besides the identifier.
  static void LogEvent(std::string_view eventCategory, std::string_view eventName, float value);
  // Progression events "GamePlay", "Level" with the level as score.
  static void LogLevelStart(int levelNo);
  static void LogLevelComplete(int levelNo);
  static void LogLevelFail(int levelNo);

  // The service events go to (none: they go nowhere). Returns the one it replaces; a new
  // service starts unstarted.
  static std::unique_ptr<AnalyticsService> setService(std::unique_ptr<AnalyticsService> service);
  static AnalyticsService* service();
  static bool started();

 private:
  static void progression(ProgressionStatus status, int levelNo);
  // False (with one line, once) before init().
  static bool ready();
};

}  // namespace game
