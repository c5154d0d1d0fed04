#pragma once

#include <string>
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogate halves, nothing above U+10FFFF. JSON text must be, so the stores that
// write JSON refuse anything else before it reaches the writer.
bool isValidUtf8(std::string_view text);

// `text` with every byte that is not part of a well-formed sequence replaced by U+FFFD, so that
// text from outside (a file name, a setting) can go into a log line or a JSON dump.
std::string toValidUtf8(std::string_view text);

}  // namespace engine
