/*
 * Picks at compile time which code converts floating-point numbers to and from text, the standard
 * library or the portable namespace.
 */
#include "engine/text/float_chars.h"

namespace engine {

#if defined(__cpp_lib_to_chars) || !defined(__EMSCRIPTEN__)
// Float has its own overload because the shortest text depends on the type: 0.1f gives "0.1", but
// widened to double it would need many more digits.
std::to_chars_result floatToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
// This branch is built only for Emscripten without __cpp_lib_to_chars.
std::to_chars_result floatToChars(char* first, char* last, float value) {
  return portable::floatToChars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
  return portable::floatToChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return portable::floatFromChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return portable::floatFromChars(first, last, value);
}
#endif

}  // namespace engine
