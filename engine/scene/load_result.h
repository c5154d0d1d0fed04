#pragma once

#include <string>

namespace engine {

// The outcome of reading content: either it worked, or one line saying what is wrong and where.
struct LoadResult {
  bool ok = false;
  std::string error;

  static LoadResult success() { return {true, {}}; }
  static LoadResult failure(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace engine
