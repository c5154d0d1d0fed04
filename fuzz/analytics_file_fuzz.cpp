// Any bytes as the analytics file: cutting it at start never throws, keeps only whole lines of
// ours dated within the kept days (each parsing back as an event with a timestamp in range), in
// their order, within the size limit; cutting what was kept again changes nothing.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/files.h"
#include "engine/io/json_file.h"
#include "fuzz/support/fuzz_support.h"
#include "game/services/analytics_file.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "%s: \"%.*s\"\n", what, int(line.size()), line.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const auto now = *game::parseAnalyticsTimestamp("2026-05-04T10:20:30Z");
  constexpr size_t kMaxBytes = 4096;
  const std::string kept = game::recentAnalyticsLines(text, now, 30, kMaxBytes);
  if (kept.size() > kMaxBytes) fail("kept more than the limit", kept);
  if (!kept.empty() && kept.back() != '\n') fail("kept text does not end a line", kept);
  size_t from = 0;
  size_t searchedFrom = 0;
  while (from < kept.size()) {
    const size_t end = kept.find('\n', from);
    const std::string_view line = std::string_view(kept).substr(from, end - from);
    nlohmann::json event;
    std::string error;
    if (!engine::parseJsonText(line, event, error) || !event.is_object()) fail("not JSON", line);
    auto time = event.find("time");
    if (time == event.end() || !time->is_string()) fail("no time", line);
    auto when = game::parseAnalyticsTimestamp(time->get<std::string>());
    if (!when || *when < now - std::chrono::hours(24 * 30) ||
        *when > now + std::chrono::hours(24)) {
      fail("out of range", line);
    }
    // Kept lines come from the input, in its order.
    const size_t found = text.find(line, searchedFrom);
    if (found == std::string_view::npos) fail("not from the input, or out of order", line);
    searchedFrom = found + line.size();
    from = end + 1;
  }
  if (game::recentAnalyticsLines(kept, now, 30, kMaxBytes) != kept) fail("not stable", kept);

  // The file service over the same bytes: start cuts, then an event appends one whole line.
  const auto file = fuzz::writeScratchFile(game::AnalyticsFile::kFileName, text);
  game::AnalyticsFile service(file.parent_path(), [now] { return now; });
  service.start();
  service.designEvent(text.substr(0, 64));
  const auto after = engine::readWholeFile(file);
  if (!after || after->empty() || after->back() != '\n') fail("file not left in whole lines", "");
  fuzz::endInput();
  return 0;
}
