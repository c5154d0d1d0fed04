/*
 * Prints to standard output what a failed monkey run leaves to look at, taking the log from the
 * process-wide logger and the steps from the player that ran.
 */
#include "app/monkey_failure_report.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace app {
namespace {

constexpr size_t kLogLinesShown = 8;

}  // namespace

void printFailureDetails(const std::vector<game::InvariantFailure>& failures,
                         const platform::MonkeyPlayer& monkey) {
  for (const auto& f : failures) {
    std::printf("  %s: rule \"%s\": %s\n", f.object.empty() ? "(the scene)" : f.object.c_str(),
                f.rule.c_str(), f.detail.c_str());
  }
  const std::vector<engine::LogRecord> log = engine::Log::instance().records();
  // The smaller count keeps the unsigned start index below from wrapping: 3 records start at 0, 20
  // records start at 12.
  const size_t shown = std::min<size_t>(log.size(), kLogLinesShown);
  if (shown > 0) std::printf("  the last lines of the log:\n");
  for (size_t i = log.size() - shown; i < log.size(); ++i) {
    std::printf("    %s [%s] %s\n", std::string(engine::levelName(log[i].level)).c_str(),
                log[i].tag.c_str(), log[i].text.c_str());
  }
  std::printf("  the last steps played:\n");
  for (const std::string& s : monkey.recentSteps()) std::printf("    %s\n", s.c_str());
}

}  // namespace app
