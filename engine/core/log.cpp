/*
 * Keeps recent log records in memory behind one mutex, and counts those ever written so that a
 * reader can fetch only what came after a mark. Queries return copies made under the lock, so
 * callers can go on reading them while other threads write.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/text/utf8.h"

namespace engine {

// Records kept in memory; beyond this the oldest half goes, so a chatty long session cannot
// grow without bound.
constexpr size_t kMaxKeptRecords = 20000;

std::string_view levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

Log& Log::instance() {
  static Log log;
  return log;
}

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (records_.size() >= kMaxKeptRecords) {
    // At 20000 records the oldest 10000 go. written_ is left alone, so earlier marks still count
    // from the same start.
    records_.erase(records_.begin(), records_.begin() + kMaxKeptRecords / 2);
  }
  // Lines quote names and paths from outside; the dump is JSON, which takes only UTF-8.
  records_.push_back(LogRecord{level, toValidUtf8(tag), toValidUtf8(text)});
  ++written_;
  if (echo_) {
    const LogRecord& r = records_.back();
    std::string_view name = levelName(level);
    std::fprintf(stderr, "%.*s [%.*s] %.*s\n", int(name.size()), name.data(), int(r.tag.size()),
                 r.tag.data(), int(r.text.size()), r.text.data());
  }
}

std::vector<LogRecord> Log::records() const {
  std::lock_guard lock(mutex_);
  return {records_.begin(), records_.end()};
}

std::vector<std::string> Log::lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  texts.reserve(records_.size());
  for (const LogRecord& r : records_) texts.push_back(r.text);
  return texts;
}

bool Log::contains(std::string_view text) const {
  // count() takes the lock itself, and mutex_ is not recursive, so it must not be held here.
  return count(text) > 0;
}

size_t Log::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return size_t(std::count_if(records_.begin(), records_.end(),
                              [text](const LogRecord& r) { return r.text == text; }));
}

size_t Log::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

std::vector<LogRecord> Log::recordsSince(size_t mark) const {
  std::lock_guard lock(mutex_);
  // Limited to what is still kept: after 20001 writes with no clear, 10001 records remain, so a
  // mark of 5000 gets those and not 15001. A mark beyond written_ gives none.
  const size_t fresh = std::min(written_ - std::min(mark, written_), records_.size());
  return {records_.end() - std::ptrdiff_t(fresh), records_.end()};
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace engine
