#pragma once

namespace engine {

// The keys the game reads. The phone's hardware back key arrives as Back; desktop Escape
// stands in for it.
enum class KeyCode {
  Escape,
  Back,
};

inline constexpr int kKeyCodeCount = 2;

}  // namespace engine
