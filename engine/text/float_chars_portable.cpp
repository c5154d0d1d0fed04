/*
 * Converts float and double to text and back with the C library's formatting and parsing. For
 * writing, toChars handles the special values, shortestDigits searches for the fewest digits that
 * read back, and put copies the shorter of the fixed and scientific forms. For reading, fromChars
 * first marks off the characters that form a number and only then hands them to parse. The code
 * counts on "." being the decimal point of the current C locale.
 */
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/text/float_chars.h"

namespace engine::portable {
namespace {

template <class T>
T parse(const char* text) {
  // Float text goes straight to strtof, as reading it as a double and then narrowing would round
  // twice.
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// The decimal digits (no point, no trailing zeros beyond the first) and exponent of the
// shortest text that reads back as `value` (finite, positive), the nearest one where several
// of that length do.
template <class T>
void shortestDigits(T value, std::string& digits, int& exponent) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  char text[64];
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    // The precision of %e counts digits after the point, so one less is passed than the digits
    // wanted.
    std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
    std::string d;
    const char* p = text;
    for (; *p != 'e'; ++p) {
      if (*p != '.') d += *p;
    }
    int e = std::atoi(p + 1);
    if (parse<T>(text) == value) {
      digits = d;
      exponent = e;
      return;
    }
    // The nearest text of this length misses; the one on the value's other side may still
    // read back (the gaps above and below a power of two differ in size).
    const bool above = parse<T>(text) > value;
    std::string n = d;
    int ne = e;
    if (above) {
      // Steps down one unit in the last digit, borrowing through zeros: "120" becomes "119".
      int i = int(n.size()) - 1;
      while (i >= 0 && n[size_t(i)] == '0') n[size_t(i--)] = '9';
      if (i < 0) continue;
      --n[size_t(i)];
      // The borrow emptied the first digit: "100" became "099", which turns into "999" with the
      // exponent one lower, so 1.00e5 steps to 9.99e4.
      if (n[0] == '0') {
        if (n.size() == 1) continue;
        n.erase(0, 1);
        n += '9';
        --ne;
      }
    } else {
      int i = int(n.size()) - 1;
      while (i >= 0 && n[size_t(i)] == '9') n[size_t(i--)] = '0';
      // All nines roll over: "999" became "000", which turns into "100" with the exponent one
      // higher.
      if (i < 0) {
        n.insert(n.begin(), '1');
        n.pop_back();
        ++ne;
      } else {
        ++n[size_t(i)];
      }
    }
    std::string candidate = n.substr(0, 1) + "." + n.substr(1) + "e" + std::to_string(ne);
    if (parse<T>(candidate.c_str()) == value) {
      digits = n;
      exponent = ne;
      return;
    }
  }
  // Unreachable: max_digits10 digits always read back.
  std::snprintf(text, sizeof text, "%.*e", kMaxDigits - 1, double(value));
  digits.clear();
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  exponent = std::atoi(p + 1);
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
  // Text that does not fit leaves the buffer untouched. No terminating zero is written in either
  // case.
  if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
  // The sign bit is read instead of comparing with 0, so negative zero gives "-0".
  std::string out = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return put(first, last, out + "nan");
  if (std::isinf(value)) return put(first, last, out + "inf");
  if (value == 0) return put(first, last, out + "0");
  std::string digits;
  int e = 0;
  shortestDigits(std::fabs(value), digits, e);
  const int n = int(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += "." + digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  scientific += exp;

  std::string fixed;
  if (e >= n - 1) {
    // A whole number: the exact digits, as printf's %.0f writes them.
    char whole[400];
    // The shortest digits padded with zeros could be another number: the float 1073741824 has the
    // digits "10737418" and e = 9, yet must print as 1073741824, not 1073741800.
    std::snprintf(whole, sizeof whole, "%.0f", double(std::fabs(value)));
    fixed = whole;
  } else if (e >= 0) {
    fixed = digits.substr(0, size_t(e + 1)) + "." + digits.substr(size_t(e + 1));
  } else {
    // Digits "125" with e = -2 give "0.0125".
    fixed = "0." + std::string(size_t(-e - 1), '0') + digits;
  }
  // The shorter form; fixed where both are as long.
  const size_t fixedLength = e >= n - 1 ? size_t(e + 1) : fixed.size();
  // 10000 and 1e+04 are both 5 characters long, so fixed wins; 100000 needs 6 against 5 and
  // becomes "1e+05".
  return put(first, last, out + (fixedLength <= scientific.size() ? fixed : scientific));
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool startsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    // Setting bit 0x20 lowers ASCII letters, so `word` must be given in lower case.
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const char* body = p;
  if (startsWithWord(p, last, "inf")) {
    p += startsWithWord(p, last, "infinity") ? 8 : 3;
  } else if (startsWithWord(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (isDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
        ++q;
      // The parenthesized part is taken only when it is closed; otherwise the match ends after
      // "nan".
      if (q != last && *q == ')') p = q + 1;
    }
  } else {
    bool anyDigit = false;
    while (p != last && isDigit(*p)) ++p, anyDigit = true;
    if (p != last && *p == '.') {
      ++p;
      while (p != last && isDigit(*p)) ++p, anyDigit = true;
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
      const char* q = p + 1;
      if (q != last && (*q == '+' || *q == '-')) ++q;
      // An exponent without digits is left unread: "2e+x" gives 2 and stops at the "e".
      if (q != last && isDigit(*q)) {
        while (q != last && isDigit(*q)) ++q;
        p = q;
      }
    }
  }
  if (p == body) return {first, std::errc::invalid_argument};
  // The copy ends where the scan ended, so the C parser cannot read past `last` or take "0x10" as
  // hexadecimal.
  const std::string text(first, p);
  errno = 0;
  const T parsed = parse<T>(text.c_str());
  // ERANGE may also be set for tiny subnormal results, which are valid, so only infinity or zero
  // is an error. `value` then stays unchanged.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
    return {p, std::errc::result_out_of_range};
  }
  value = parsed;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, float value) {
  return toChars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
  return toChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return fromChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return fromChars(first, last, value);
}

}  // namespace engine::portable
