#pragma once

#include <bit>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

// Hand-assembled MS-NRBF bytes for tests, made without the game's writer so that a test of the
// writer compares it with something independent. Hex text may carry spaces and line breaks.
namespace nrbf_bytes {

inline std::string hex(std::string_view text) {
  std::string out;
  int high = -1;
  for (char c : text) {
    if (std::isspace(uint8_t(c))) continue;
    const int digit = std::isdigit(uint8_t(c)) ? c - '0' : std::tolower(uint8_t(c)) - 'a' + 10;
    if (high < 0) {
      high = digit;
    } else {
      out.push_back(char(high * 16 + digit));
      high = -1;
    }
  }
  return out;
}

// "0C 02 00 ..." for messages that compare bytes.
inline std::string printable(std::string_view bytes) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

inline std::string i32(int32_t value) {
  std::string out;
  for (int k = 0; k < 4; ++k) out.push_back(char(uint32_t(value) >> (8 * k)));
  return out;
}

inline std::string f32(float value) {
  return i32(std::bit_cast<int32_t>(value));
}

inline std::string lps(std::string_view text) {
  std::string out;
  for (size_t n = text.size();; n >>= 7) {
    if (n < 0x80) {
      out.push_back(char(n));
      break;
    }
    out.push_back(char((n & 0x7F) | 0x80));
  }
  return out + std::string(text);
}

// Record helpers: the fields of each record in wire order, nothing decided for the caller.
inline std::string header(int32_t rootId = 1) {
  return hex("00") + i32(rootId) + i32(-1) + i32(1) + i32(0);
}
inline std::string library(int32_t id, std::string_view name) {
  return hex("0C") + i32(id) + lps(name);
}
inline std::string reference(int32_t id) {
  return hex("09") + i32(id);
}
inline std::string objectString(int32_t id, std::string_view text) {
  return hex("06") + i32(id) + lps(text);
}
inline std::string classWithId(int32_t id, int32_t metadataId) {
  return hex("01") + i32(id) + i32(metadataId);
}
inline std::string primitiveArray(int32_t id, int32_t length, uint8_t primitiveType) {
  return hex("0F") + i32(id) + i32(length) + std::string(1, char(primitiveType));
}
inline std::string stringArray(int32_t id, int32_t length) {
  return hex("11") + i32(id) + i32(length);
}
inline std::string objectArray(int32_t id, int32_t length) {
  return hex("10") + i32(id) + i32(length);
}
inline const std::string& end() {
  static const std::string kEnd = hex("0B");
  return kEnd;
}

}  // namespace nrbf_bytes
