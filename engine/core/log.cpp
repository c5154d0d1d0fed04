#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Lines kept in memory; beyond this the oldest go, so a chatty long session cannot grow without
// bound.
constexpr size_t kMaxKeptLines = 20000;

Log& Log::instance() {
  static Log log;
  return log;
}

void Log::write(std::string_view line) {
  std::lock_guard lock(mutex_);
  if (lines_.size() >= kMaxKeptLines)
    lines_.erase(lines_.begin(), lines_.begin() + kMaxKeptLines / 2);
  lines_.emplace_back(line);
  if (echo_) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

std::vector<std::string> Log::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool Log::contains(std::string_view line) const {
  return count(line) > 0;
}

size_t Log::count(std::string_view line) const {
  std::lock_guard lock(mutex_);
  return size_t(std::count(lines_.begin(), lines_.end(), line));
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
