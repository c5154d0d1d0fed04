#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How much a line matters to whoever reads the log: a note, something that fell back to a
// harmless default, or something that does not work at all.
enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
std::string_view levelName(LogLevel level);

// One line of the log. The text is the system's own words, which tests read back letter for
// letter; the tag names the subsystem that wrote it ("assets", "scene", "interactables", ...).
struct LogRecord {
  LogLevel level = LogLevel::Info;
  std::string tag;
  std::string text;

  bool operator==(const LogRecord&) const = default;
};

// The engine log: the records written so far. The desktop build also echoes them to standard
// error as "level [tag] text".
class Log {
 public:
  static Log& instance();

  void write(LogLevel level, std::string_view tag, std::string_view text);
  void write(const LogRecord& record) { write(record.level, record.tag, record.text); }

  std::vector<LogRecord> records() const;
  // The texts alone, oldest first: what tests compare letter for letter.
  std::vector<std::string> lines() const;
  bool contains(std::string_view text) const;
  size_t count(std::string_view text) const;

  // Records written since the start (kept or not), for a reader that wants only what a step
  // of its own logged: take the mark before, ask for recordsSince(mark) after.
  size_t written() const;
  std::vector<LogRecord> recordsSince(size_t mark) const;

  void clear();
  void setEchoToStderr(bool on) { echo_ = on; }

 private:
  mutable std::mutex mutex_;  // web and file helpers may log from their own threads
  std::deque<LogRecord> records_;
  size_t written_ = 0;
  bool echo_ = false;
};

inline void logInfo(std::string_view tag, std::string_view text) {
  Log::instance().write(LogLevel::Info, tag, text);
}
inline void logWarning(std::string_view tag, std::string_view text) {
  Log::instance().write(LogLevel::Warning, tag, text);
}
inline void logError(std::string_view tag, std::string_view text) {
  Log::instance().write(LogLevel::Error, tag, text);
}
// Writes a ready record; fits where a LogCallback is wanted.
inline void logRecord(const LogRecord& record) {
  Log::instance().write(record);
}

}  // namespace engine
