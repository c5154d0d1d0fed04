/*
 * Keeps the process-wide choice of what a failed check does and carries it out. The choice starts
 * from a build macro and can be swapped at run time; it is atomic, so threads may read and swap it
 * concurrently.
 */
#include "engine/core/check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

#ifndef PLAYTOWN_FATAL_CHECKS
// Stopping is the default; a build must define this as 0 to log and continue.
#define PLAYTOWN_FATAL_CHECKS 1
#endif

namespace engine {
namespace {

std::atomic<CheckFailure> g_failure{PLAYTOWN_FATAL_CHECKS ? CheckFailure::Stop
                                                          : CheckFailure::LogAndContinue};

}  // namespace

CheckFailure checkFailure() {
  return g_failure.load();
}

CheckFailure setCheckFailure(CheckFailure failure) {
  return g_failure.exchange(failure);
}

namespace detail {

bool failCheck(const char* condition, const char* message, const char* file, int line) {
  const std::string text = std::string("check failed: ") + message + " (" + condition + ") at " +
                           file + ":" + std::to_string(line);
  if (checkFailure() == CheckFailure::Stop) {
    std::fprintf(stderr, "%s\n", text.c_str());
    // Flushed by hand because abort() need not flush open streams.
    std::fflush(stderr);
    std::abort();
  }
  logError("check", text);
  return false;
}

}  // namespace detail
}  // namespace engine
