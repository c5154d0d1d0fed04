#pragma once

#include <charconv>

namespace engine {

// std::to_chars / std::from_chars for float and double (shortest round-trip text, the general
// format), the same bytes on every build. The browser's toolchain has neither for floating point,
// so there they come from the portable versions below; natively they are the library's own.
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);

// Built on snprintf and strtod alone; tests hold them to the library's versions byte for byte.
namespace portable {
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace engine
