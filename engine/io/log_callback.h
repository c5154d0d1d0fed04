#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Where the storage helpers report problems: one plain line per problem. The app passes the
// engine log; tests pass a collector. An empty callback drops the lines.
using LogCallback = std::function<void(std::string_view line)>;

inline void report(const LogCallback& log, std::string_view line) {
  if (log) log(line);
}

}  // namespace engine
