#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: a sink of plain text lines. Tests read the lines back letter for letter;
// the desktop build also echoes them to standard error.
class Log {
 public:
  static Log& instance();

  void write(std::string_view line);
  std::vector<std::string> lines() const;
  bool contains(std::string_view line) const;
  size_t count(std::string_view line) const;
  void clear();
  void setEchoToStderr(bool on) { echo_ = on; }

 private:
  mutable std::mutex mutex_;  // web and file helpers may log from their own threads
  std::vector<std::string> lines_;
  bool echo_ = false;
};

// Writes one line to the engine log.
inline void logLine(std::string_view line) {
  Log::instance().write(line);
}

}  // namespace engine
