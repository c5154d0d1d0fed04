/*
 * Writes analytics events as lines of JSON to a file and trims that file by age and size. An event
 * is stamped by the clock, dumped to one line and passed to append(), which refuses it once the
 * file would pass kMaxFileBytes. cut() goes the other way: it reads the tail, parses the time of
 * each line back and rewrites the lines worth keeping. It belongs before the events of a run, as
 * it is what makes room again.
 */
#include "game/services/analytics_file.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json_file.h"
#include "engine/io/storage_sync.h"

namespace game {
namespace {

using TimePoint = std::chrono::system_clock::time_point;

// Days since 1970-01-01 of a proleptic Gregorian date (the civil calendar's own arithmetic, so
// no time zone or C library state is involved).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the end of one. 1970-01-01 becomes year
  // 1969 with month index 10: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 -
  // 719468 = 0.
  y -= m <= 2;
  // Division truncates towards zero, so years below zero are shifted by 399 to round down: year -1
  // gives era -1 and yoe 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + (long long)doe - 719468;
}

// Only ASCII digits pass, no sign or space. On false, out may hold part of a number or be unset,
// so callers must not use it.
bool readDigits(std::string_view text, size_t at, size_t count, unsigned& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + unsigned(text[i] - '0');
  }
  return true;
}

// The last `maxBytes` of the file (all of it when smaller); nullopt when it cannot be read.
std::optional<std::string> readTail(const std::filesystem::path& path, std::size_t maxBytes,
                                    bool& cut) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  cut = std::size_t(size) > maxBytes;
  const std::streamoff from = cut ? size - std::streamoff(maxBytes) : 0;
  in.seekg(from);
  std::string bytes(std::size_t(size - from), '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  // A file that shrank after its size was taken ends the read early; that is accepted, and the
  // string is shortened to what came.
  if (!in && !in.eof()) return std::nullopt;
  bytes.resize(std::size_t(in.gcount()));
  return bytes;
}

}  // namespace

std::string analyticsTimestamp(TimePoint when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  // gmtime_r gives UTC, as the Z at the end says, and fills the local struct instead of one shared
  // by the process.
  gmtime_r(&t, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::optional<TimePoint> parseAnalyticsTimestamp(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SSZ, exactly.
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  unsigned year, month, day, hour, minute, second;
  if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) ||
      !readDigits(text, 8, 2, day) || !readDigits(text, 11, 2, hour) ||
      !readDigits(text, 14, 2, minute) || !readDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  // Second 60 is let through for a leap second and counts as the first second of the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  const long long days = daysFromCivil(year, month, day);
  const long long seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  // The clock counts nanoseconds in 64 bits, from 1677 to 2262; a date outside would overflow
  // it, and no event of ours carries one.
  constexpr long long kClockSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(TimePoint::duration::max()).count();
  if (seconds >= kClockSeconds || seconds <= -kClockSeconds) return std::nullopt;
  return TimePoint(std::chrono::seconds(seconds));
}

std::string recentAnalyticsLines(std::string_view text, TimePoint now, int keptDays,
                                 std::size_t maxBytes) {
  // Both limits are inclusive: with 30 days kept, an event exactly 720 hours old stays and one a
  // second older goes.
  const TimePoint oldest = now - std::chrono::hours(24) * keptDays;
  const TimePoint latest = now + std::chrono::hours(24);
  std::deque<std::string_view> kept;
  std::size_t keptBytes = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty()) continue;
    nlohmann::json event;
    std::string error;
    if (!engine::parseJsonText(line, event, error) || !event.is_object()) continue;
    auto time = event.find("time");
    // get_ref throws on a value of another type, so the string check has to come first.
    if (time == event.end() || !time->is_string()) continue;
    const auto when = parseAnalyticsTimestamp(time->get_ref<const std::string&>());
    if (!when || *when < oldest || *when > latest) continue;
    kept.push_back(line);
    keptBytes += line.size() + 1;
    // Lines leave from the front, the first in the file. With maxBytes 10 and lines of 4 bytes,
    // each costing 5 with its newline, two fit and the third pushes out the first. A line too long
    // on its own empties the queue.
    while (keptBytes > maxBytes && !kept.empty()) {
      keptBytes -= kept.front().size() + 1;
      kept.pop_front();
    }
  }
  std::string out;
  out.reserve(keptBytes);
  for (std::string_view line : kept) {
    out += line;
    out += '\n';
  }
  return out;
}

AnalyticsFile::Clock AnalyticsFile::defaultClock() {
  return [] { return std::chrono::system_clock::now(); };
}

AnalyticsFile::AnalyticsFile(std::filesystem::path dataFolder, Clock clock)
    : path_(std::move(dataFolder) / kFileName), clock_(std::move(clock)) {}

void AnalyticsFile::cut() {
  if (!engine::fileExists(path_)) return;
  bool cut = false;
  std::optional<std::string> bytes = readTail(path_, kMaxFileBytes, cut);
  if (!bytes) {
    engine::logWarning("analytics", "analytics: cannot read " + path_.string());
    return;
  }
  std::string_view text = *bytes;
  if (cut) {
    // The tail began inside a line: that part is not a whole event.
    const size_t newline = text.find('\n');
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
  }
  const std::string kept = recentAnalyticsLines(text, clock_(), kKeptDays, kMaxFileBytes);
  // After a cut, bytes is only the tail, so equality with it would not show that the file is
  // unchanged; it is rewritten.
  if (!cut && kept == *bytes) return;
  if (!engine::writeWholeFile(path_, kept)) {
    engine::logWarning("analytics", "analytics: cannot cut " + path_.string());
  }
}

void AnalyticsFile::append(std::string line) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  // A missing file sets ec, which skips the limit and lets the stream below create it. The 1 is
  // for the newline; a file filled to exactly kMaxFileBytes is allowed.
  if (!ec && size + line.size() + 1 > kMaxFileBytes) {
    if (!warnedFull_) {
      warnedFull_ = true;
      engine::logWarning("analytics", "analytics: " + path_.string() +
                                          " is full; events are dropped until the next start");
    }
    return;
  }
  line += '\n';
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << line;
  // The flush moves the line out of the stream's buffer before persistWrittenFiles() runs, and
  // makes a failed write show in the test of out below.
  out.flush();
  engine::persistWrittenFiles();
  if (!out && !warnedUnwritable_) {
    warnedUnwritable_ = true;
    engine::logWarning("analytics", "analytics: cannot write " + path_.string());
  }
}

void AnalyticsFile::designEvent(std::string_view eventId) {
  // ordered_json keeps the keys in the order set here, so the time leads the line. Line breaks
  // inside texts are escaped by the dump, so one event stays on one line.
  nlohmann::ordered_json line;
  line["time"] = analyticsTimestamp(clock_());
  line["event"] = "design";
  line["id"] = std::string(eventId);
  // Texts from outside (a link) may hold bytes that are not UTF-8: they are replaced, never
  // thrown over.
  append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsFile::progressionEvent(ProgressionStatus status,
                                     const std::vector<std::string>& names,
                                     std::optional<int> score) {
  nlohmann::ordered_json line;
  line["time"] = analyticsTimestamp(clock_());
  line["event"] = "progression";
  line["status"] = std::string(toString(status));
  line["names"] = names;
  // No score means no key, rather than a null.
  if (score) line["score"] = *score;
  append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace game
