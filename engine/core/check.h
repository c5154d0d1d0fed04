#pragma once

namespace engine {

// What a failed ENGINE_CHECK does. Stopping shows the mistake where it happens, so every test
// and debug build stops; a shipped build logs one error line and lets the caller go on with a
// safe value, because a child's game that carries on beats one that vanishes.
enum class CheckFailure { Stop, LogAndContinue };

CheckFailure checkFailure();
// For tests of the shipped behaviour; returns the previous setting.
CheckFailure setCheckFailure(CheckFailure failure);

namespace detail {
// Reports a failed check and, unless the program stops, returns false.
bool failCheck(const char* condition, const char* message, const char* file, int line);
}  // namespace detail

}  // namespace engine

// A programmer's contract: ENGINE_CHECK(condition, "what must hold") is true when the condition
// holds. When it does not, the program stops with the message (test and debug builds) or logs
// an error and yields false, so the caller can return its safe value:
//
//   if (!ENGINE_CHECK(index >= 0 && index < count(), "touch index out of range")) return none;
//
// Unlike assert it is never compiled out. Bad content is not a programmer error: it logs and
// falls back where it is read.
#define ENGINE_CHECK(condition, message) \
  (static_cast<bool>(condition) ||       \
   ::engine::detail::failCheck(#condition, message, __FILE__, __LINE__))
