// Any bytes as the analytics file: cutting it as the game does at start keeps only whole events
// of ours from the last 30 days, within the file's limit, and a second cut leaves the file as
// the first left it; the cutting itself, with a small limit, keeps to the limit and changes
// nothing when run on its own output.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/io/files.h"
#include "fuzz/support/fuzz_support.h"
#include "game/services/analytics_file.h"

namespace {

using TimePoint = std::chrono::system_clock::time_point;

constexpr std::size_t kSmallLimit = 256;

// The day the seeds were written for.
TimePoint now() {
  return *game::parseAnalyticsTimestamp("2026-05-04T10:20:30Z");
}

void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s:\n%.*s\n", what, int(text.size()), text.data());
  std::abort();
}

// Whole lines of events dated from 30 days before now to a day after, at most `limit` bytes.
void checkKept(std::string_view kept, std::size_t limit) {
  if (kept.size() > limit) fail("more than the limit kept", kept);
  if (!kept.empty() && kept.back() != '\n') fail("the last line kept is not whole", kept);
  const TimePoint oldest = now() - std::chrono::hours(24) * game::AnalyticsFile::kKeptDays;
  const TimePoint latest = now() + std::chrono::hours(24);
  std::string_view rest = kept;
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(line.size() + 1);
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("time") || !event["time"].is_string())
      fail("a line kept is not an event", line);
    auto when = game::parseAnalyticsTimestamp(event["time"].get<std::string>());
    if (!when || *when < oldest || *when > latest) fail("a line kept is out of date", line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const auto file = fuzz::writeScratchFile("analytics/analytics.jsonl", text);
  game::AnalyticsFile analytics(file.parent_path(), [] { return now(); });
  analytics.cut();
  const std::string first = engine::readWholeFile(file).value_or("");
  if (first != text) checkKept(first, game::AnalyticsFile::kMaxFileBytes);
  analytics.cut();
  if (engine::readWholeFile(file).value_or("") != first) fail("a second cut changed", first);

  const std::string cut = game::recentAnalyticsLines(text, now(), 30, kSmallLimit);
  checkKept(cut, kSmallLimit);
  if (game::recentAnalyticsLines(cut, now(), 30, kSmallLimit) != cut)
    fail("cutting the cut changed it", cut);
  fuzz::endInput();
  return 0;
}
