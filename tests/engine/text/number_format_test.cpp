/*
 * The general and fixed number formats are checked for float and double against tables of exact
 * texts. Both first round to a set number of significant digits, 7 for float and 15 for double.
 * The general form then drops trailing zeros and may turn to scientific notation, while the fixed
 * form rounds a second time to the decimals asked for. Zero never carries a minus sign, not even
 * when a small negative value rounds to it.
 */
#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct GeneralCase {
  float value;
  const char* expected;
};

TEST(NumberFormat, FloatGeneral) {
  // 1234567 has seven digits and stays in fixed form; 12345678 would need eight and becomes
  // 1.234568E+07. At the small end 0.0001 is still fixed and 0.00001 is not. 99999997952 rounds at
  // seven digits from 9.9999997952 to 10, so it gains a power of ten and prints as 1E+11.
  const GeneralCase cases[] = {
      {1.0f, "1"},
      {0.5f, "0.5"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {3.14159265f, "3.141593"},
      {344.93873f, "344.9387"},
      {100.5f, "100.5"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {10000000.0f, "1E+07"},
      {16777216.0f, "1.677722E+07"},
      {0.0001f, "0.0001"},  // stored just below, 9.99999975e-05: rounding lifts it into fixed form
      {0.00001f, "1E-05"},
      {0.00012345f, "0.00012345"},
      {FLT_MAX, "3.402823E+38"},
      {-2.5f, "-2.5"},
      {-0.0f, "0"},
      {0.0f, "0"},
      // Rounding carries into a new leading digit and across the scientific threshold.
      {99999997952.0f, "1E+11"},
      {9999999.0f, "9999999"},
      {-0.00099999f, "-0.00099999"},
      {FLT_TRUE_MIN, "1.401298E-45"},
      {1.5e-42f, "1.499389E-42"},  // subnormal
      {-1.0e20f, "-1E+20"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {INFINITY, "Infinity"},
      {-INFINITY, "-Infinity"},
  };
  for (const GeneralCase& c : cases) {
    EXPECT_EQ(formatGeneral(c.value), c.expected) << "value " << double(c.value);
  }
}

TEST(NumberFormat, DoubleGeneral) {
  // The same rules with 15 digits: 123456789012345 just fits, while 1e15 has sixteen digits and
  // turns scientific.
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {0.00001, "1E-05"},
      {0.0001, "0.0001"},
      {-0.0, "0"},
      {1e300, "1E+300"},
      {0.1f, "0.100000001490116"},  // a float widened to double shows its binary value
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatGeneral(c.value), c.expected) << "value " << c.value;
  }
}

TEST(NumberFormat, FloatFixedRoundsTheSevenDigitFormHalfAwayFromZero) {
  // Rounding happens twice. 2.675f is stored as 2.67499995; seven digits make it 2.675, and the
  // half then goes away from zero to 2.68, where rounding the stored value directly would give
  // 2.67. Decimals beyond the seven digits are filled with zeros, as in 0.33333330. -0.004 at two
  // decimals loses its sign with its value, but -0.005 becomes -0.01.
  const struct {
    float value;
    int decimals;
    const char* expected;
  } cases[] = {
      {0.5f, 0, "1"},
      {1.5f, 0, "2"},
      {2.5f, 0, "3"},
      {-2.5f, 0, "-3"},
      {-0.4f, 0, "0"},
      {0.45f, 0, "0"},
      {0.45f, 1, "0.5"},  // stored 0.449999988, but its 7-digit form is 0.45
      {0.125f, 0, "0"},
      {0.125f, 2, "0.13"},
      {2.675f, 0, "3"},
      {2.675f, 2, "2.68"},  // stored 2.67499995
      {1.0f / 3.0f, 8, "0.33333330"},
      {-0.0f, 2, "0.00"},
      {-0.004f, 2, "0.00"},
      {-0.005f, 2, "-0.01"},
      {0.0f, 0, "0"},
      {99.5f, 0, "100"},
      {0.04f, 0, "0"},
      {0.0125f, 3, "0.013"},
      {FLT_MAX, 0, "340282300000000000000000000000000000000"},
      {12.0f, 3, "12.000"},
      {std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
      {-INFINITY, 0, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected)
        << "value " << double(c.value) << " decimals " << c.decimals;
  }
}

TEST(NumberFormat, DoubleFixedUsesFifteenDigits) {
  // One third keeps fifteen threes and gets two zeros to reach 17 decimals. 1.005 is stored
  // slightly low, but fifteen digits restore it, so it rounds up to 1.01.
  const struct {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {2.5, 0, "3"},
      {1.005, 2, "1.01"},  // stored 1.00499999999999989
      {1.0 / 3.0, 17, "0.33333333333333300"},
      {-0.4, 0, "0"},
      {1e20, 1, "100000000000000000000.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected)
        << "value " << c.value << " decimals " << c.decimals;
  }
}

}  // namespace
}  // namespace engine
