#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "game/services/analytics.h"

namespace game {

// The game's own analytics delivery: each event becomes one line of JSON appended to
// analytics.jsonl in the data folder, with the time it was sent (UTC, to the second) and
// nothing else about the player or the device:
//   {"time":"2026-05-04T10:20:30Z","event":"design","id":"Ad is not come:Ad is not come:1"}
//   {"time":"...","event":"progression","status":"start","names":["GamePlay","Level"],"score":3}
// cut() (the app calls it as it starts) keeps only the events of the last kKeptDays days.
class AnalyticsFile : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr int kKeptDays = 30;
  // A few events a scene; a file this big is not what this game writes in a month. Past it
  // nothing more is appended (one line says so), and start keeps only the newest lines under it.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  using Clock = std::function<std::chrono::system_clock::time_point()>;

  explicit AnalyticsFile(std::filesystem::path dataFolder, Clock clock = defaultClock());

  // Cuts the file to its recent, readable lines (see recentAnalyticsLines); nothing when it
  // does not exist, and no rewrite when nothing would change.
  void cut();

  void start() override {}
  void designEvent(std::string_view eventId) override;
  void progressionEvent(ProgressionStatus status, const std::vector<std::string>& names,
                        std::optional<int> score) override;

  const std::filesystem::path& filePath() const { return path_; }

  static Clock defaultClock();

 private:
  void append(std::string line);

  std::filesystem::path path_;
  Clock clock_;
  bool warnedFull_ = false;
  bool warnedUnwritable_ = false;
};

// "2026-05-04T10:20:30Z".
std::string analyticsTimestamp(std::chrono::system_clock::time_point when);
// The time a timestamp of that form names; nullopt for anything else.
std::optional<std::chrono::system_clock::time_point> parseAnalyticsTimestamp(std::string_view text);

// The lines of an analytics file that are worth keeping at `now`: events of ours dated within
// the last `keptDays` days, in their order, each ending in a newline. Lines that are not ours
// (torn by a crash, edited, empty) go, and so do lines dated more than a day ahead of `now`,
// which a wrong clock wrote and which would otherwise never age. When what is kept passes
// `maxBytes`, the oldest lines go first.
std::string recentAnalyticsLines(std::string_view text, std::chrono::system_clock::time_point now,
                                 int keptDays, std::size_t maxBytes);

}  // namespace game
