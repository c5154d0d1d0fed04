#pragma once

#include <string>

namespace engine {

// Numbers as text the way the game's labels have always shown them: invariant culture ("." and
// "-"), floats carried to 7 significant digits and doubles to 15, every rounding half away from
// zero. The digits are computed here, not by printf, whose ties go to even.

// General format: trailing zeros dropped; fixed-point for decimal exponents -5 < e < digits,
// otherwise "1.234568E+07" with at least two exponent digits. Zero and negative zero give "0";
// "NaN", "Infinity" and "-Infinity" for the rest.
std::string formatGeneral(float value);
std::string formatGeneral(double value);

// Fixed-point with `decimals` digits after the point (0 to 99). Rounds the 7-digit (float) or
// 15-digit (double) form of the number again, so 2.675f gives "2.68" with 2 decimals although
// the float is just below 2.675. A result that shows only zeros has no minus sign.
std::string formatFixed(float value, int decimals);
std::string formatFixed(double value, int decimals);

// The double nearest to the shortest decimal that reads back as `value`, so that text formats
// written from doubles (JSON) show 0.1 for the float 0.1 rather than 0.10000000149011612.
double shortestDecimalOf(float value);

}  // namespace engine
