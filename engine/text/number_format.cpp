#include "engine/text/number_format.h"

#include <algorithm>
#include <charconv>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/check.h"
#include "engine/text/float_chars.h"

namespace engine {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// Enough digits to pin down any float or double before our own rounding.
constexpr int kExpansionDigits = 17;
[[maybe_unused]] constexpr int kMaxDecimals = 99;  // only asserted

// A finite number as sign, significant digits without trailing zeros, and the decimal exponent
// of the first digit: 0.0125 is {false, "125", -2}. Zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Drops the digits from `keep` on, rounding half away from zero on the first dropped digit.
void roundDigits(Decimal& d, int keep) {
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  if (size_t(keep) >= d.digits.size()) return;
  bool up = d.digits[size_t(keep)] >= '5';
  d.digits.resize(size_t(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[size_t(i)] == '9') --i;
    if (i < 0) {
      // All nines (or nothing kept): carries into a new leading digit.
      d.digits = "1";
      ++d.exponent;
    } else {
      ++d.digits[size_t(i)];
      d.digits.resize(size_t(i) + 1);
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

Decimal toDecimal(double value, int significantDigits) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  // "%.16e" prints the value's first 17 significant digits; the rounding that matters is ours.
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", kExpansionDigits - 1, std::fabs(value));
  for (const char* p = text; *p && *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  d.exponent = std::atoi(std::strchr(text, 'e') + 1);
  roundDigits(d, significantDigits);
  return d;
}

std::string nonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

char digitAt(const Decimal& d, int index) {
  return index >= 0 && size_t(index) < d.digits.size() ? d.digits[size_t(index)] : '0';
}

std::string general(double value, int significantDigits) {
  if (!std::isfinite(value)) return nonFinite(value);
  Decimal d = toDecimal(value, significantDigits);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int count = int(d.digits.size());
  if (d.exponent > -5 && d.exponent < significantDigits) {
    if (d.exponent < 0) {
      out += "0.";
      out.append(size_t(-d.exponent - 1), '0');
      out += d.digits;
    } else {
      for (int i = 0; i <= d.exponent; ++i) out += digitAt(d, i);
      if (count > d.exponent + 1) out += "." + d.digits.substr(size_t(d.exponent) + 1);
    }
    return out;
  }
  out += d.digits[0];
  if (count > 1) out += "." + d.digits.substr(1);
  std::string exponent = std::to_string(std::abs(d.exponent));
  if (exponent.size() < 2) exponent.insert(0, 1, '0');
  return out + (d.exponent < 0 ? "E-" : "E+") + exponent;
}

std::string fixed(double value, int significantDigits, int decimals) {
  if (!ENGINE_CHECK(decimals >= 0 && decimals <= kMaxDecimals, "fixed-point decimals in range")) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
  }
  if (!std::isfinite(value)) return nonFinite(value);
  Decimal d = toDecimal(value, significantDigits);
  roundDigits(d, d.exponent + 1 + decimals);
  std::string out = d.negative && !d.digits.empty() ? "-" : "";
  if (d.digits.empty() || d.exponent < 0) {
    out += '0';
  } else {
    for (int i = 0; i <= d.exponent; ++i) out += digitAt(d, i);
  }
  if (decimals > 0) {
    out += '.';
    for (int i = 1; i <= decimals; ++i) out += digitAt(d, d.exponent + i);
  }
  return out;
}

}  // namespace

std::string formatGeneral(float value) {
  return general(value, kFloatDigits);
}
std::string formatGeneral(double value) {
  return general(value, kDoubleDigits);
}

std::string formatFixed(float value, int decimals) {
  return fixed(value, kFloatDigits, decimals);
}
std::string formatFixed(double value, int decimals) {
  return fixed(value, kDoubleDigits, decimals);
}

double shortestDecimalOf(float value) {
  char text[32];
  auto [end, error] = floatToChars(text, text + sizeof text, value);
  double result = double(value);
  if (error == std::errc()) floatFromChars(text, end, result);
  return result;
}

}  // namespace engine
