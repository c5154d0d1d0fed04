#pragma once

#include <functional>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

// Where the storage helpers report problems: one record per problem. The app passes
// engine::logRecord (the engine log); tests pass a collector. An empty callback drops them.
using LogCallback = std::function<void(const LogRecord& record)>;

inline void report(const LogCallback& log, LogLevel level, std::string_view tag,
                   std::string_view text) {
  if (log) log(LogRecord{level, std::string(tag), std::string(text)});
}

}  // namespace engine
