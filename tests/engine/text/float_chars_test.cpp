/*
 * Number texts are checked in both directions for two implementations, the engine's default
 * functions and the portable ones, which must agree to the byte. Fixed tables pin the expected
 * texts and the prefixes taken when reading. Random bit patterns then compare the portable writer
 * with the standard library, and a round trip feeds its output to the portable reader. The random
 * generators have fixed seeds, so each run sees the same values.
 */
#include "engine/text/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using ToChars = std::to_chars_result (*)(char*, char*, float);
using ToCharsDouble = std::to_chars_result (*)(char*, char*, double);

// Runs one writer and returns its text. The writer adds no terminator that is relied on here: the
// returned end pointer sets the length. A failure becomes "<error>", which matches no table row
// and so shows up as a mismatch.
template <class T, class F>
std::string text(F toChars, T value) {
  char buffer[512];
  auto [end, ec] = toChars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("<error>");
}

struct FloatCase {
  float value;
  const char* text;
};
struct DoubleCase {
  double value;
  const char* text;
};

// The texts the game writes into scripts, dumps and JSON; the build for the browser must write
// the very same bytes.
const FloatCase kFloatCases[] = {
    {0.0f, "0"},
    {-0.0f, "-0"},
    {1.0f, "1"},
    {-2.5f, "-2.5"},
    {0.1f, "0.1"},
    {1.0f / 3, "0.33333334"},
    {640.0f, "640"},
    {1280.0f, "1280"},
    {100000.0f, "1e+05"},
    {123456.0f, "123456"},
    {1234567.0f, "1234567"},
    {16777216.0f, "16777216"},
    {123456792.0f, "123456792"},
    {1e10f, "1e+10"},
    {0.001f, "0.001"},
    {0.0001f, "1e-04"},
    {0.00001f, "1e-05"},
    {1.5e-5f, "1.5e-05"},
    {3.4028235e38f, "3.4028235e+38"},
    {1.17549435e-38f, "1.1754944e-38"},
    {1e-45f, "1e-45"},
    {-7.25f, "-7.25"},
    {2.675f, "2.675"},
    {33554432.0f, "33554432"},
    {std::numeric_limits<float>::infinity(), "inf"},
    {-std::numeric_limits<float>::infinity(), "-inf"},
};

// These rows show shortest texts that still read back to the same double. Widening 0.1f keeps its
// binary value, which takes 17 digits as a double. 9007199254740993 is 2^53 + 1, which a double
// cannot hold, so the literal is already 9007199254740992.
const DoubleCase kDoubleCases[] = {
    {0.0, "0"},
    {0.1, "0.1"},
    {double(0.1f), "0.10000000149011612"},
    {1.0 / 3, "0.3333333333333333"},
    {1e21, "1e+21"},
    {123456789012345680.0, "123456789012345680"},
    {5e-324, "5e-324"},
    {1.7976931348623157e308, "1.7976931348623157e+308"},
    {9007199254740993.0, "9007199254740992"},
    {-1234.5678, "-1234.5678"},
    {2.0e-7, "2e-07"},
};

TEST(FloatChars, WritesTheSameTextInEveryBuild) {
  for (const auto& c : kFloatCases) {
    // The writers are overloaded for float and double; the cast picks the one to pass on.
    EXPECT_EQ(text(static_cast<ToChars>(engine::floatToChars), c.value), c.text) << c.text;
    EXPECT_EQ(text(static_cast<ToChars>(engine::portable::floatToChars), c.value), c.text)
        << c.text;
  }
  for (const auto& c : kDoubleCases) {
    EXPECT_EQ(text(static_cast<ToCharsDouble>(engine::floatToChars), c.value), c.text) << c.text;
    EXPECT_EQ(text(static_cast<ToCharsDouble>(engine::portable::floatToChars), c.value), c.text)
        << c.text;
  }
}

TEST(FloatChars, TooSmallABufferIsAnErrorNotAnOverrun) {
  char buffer[4] = {'x', 'x', 'x', 'x'};
  // The writer is told of three bytes only, while the text needs ten. The fourth byte is a guard
  // that must still hold its x afterwards.
  auto result = engine::portable::floatToChars(buffer, buffer + 3, 0.33333334f);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(buffer[3], 'x');
}

#ifndef __EMSCRIPTEN__  // the browser's library has no float texts of its own to compare with
// Every float and a spread of doubles, as bit patterns: the portable text is the library's.
TEST(FloatChars, PortableTextMatchesTheLibraryOnRandomValues) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 50000; ++i) {
    std::uint32_t bits = std::uint32_t(random());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // A NaN float skips the rest of the round as well, so no double is drawn for it.
    if (std::isnan(f)) continue;
    ASSERT_EQ(text(static_cast<ToChars>(engine::portable::floatToChars), f),
              text(static_cast<ToChars>(std::to_chars), f))
        << "bits " << bits;
    std::uint64_t dbits = random();
    double d;
    std::memcpy(&d, &dbits, sizeof d);
    if (std::isnan(d)) continue;
    ASSERT_EQ(text(static_cast<ToCharsDouble>(engine::portable::floatToChars), d),
              text(static_cast<ToCharsDouble>(std::to_chars), d))
        << "bits " << dbits;
  }
  // Small whole numbers and short decimals, where fixed and scientific forms compete.
  for (int i = -4000; i <= 4000; ++i) {
    for (float scale : {1.0f, 0.01f, 1000.0f, 1e-6f, 1e7f}) {
      const float f = float(i) * scale;
      ASSERT_EQ(text(static_cast<ToChars>(engine::portable::floatToChars), f),
                text(static_cast<ToChars>(std::to_chars), f))
          << i << " * " << scale;
    }
  }
}

#endif

// One text and what reading it must give. The consumed count is measured from the start of the
// text and is checked on errors too: 0 when nothing is a number, the full length when the number
// is too large.
struct ReadCase {
  const char* text;
  std::errc error;
  int consumed;  // characters taken
  double value;  // when read
};

// The longest valid prefix is taken. "1e" and "1e+" give 1 and consume one character, since an
// exponent without digits does not count; "0x10" stops after the 0, as hexadecimal is not read. A
// leading plus sign or space is refused, though a minus is accepted.
const ReadCase kReadCases[] = {
    {"1.5", std::errc(), 3, 1.5},
    {"-0.25 rest", std::errc(), 5, -0.25},
    {"12px", std::errc(), 2, 12},
    {".5", std::errc(), 2, 0.5},
    {"5.", std::errc(), 2, 5},
    {"1e3", std::errc(), 3, 1000},
    {"1e", std::errc(), 1, 1},
    {"1e+", std::errc(), 1, 1},
    {"2E-2x", std::errc(), 4, 0.02},
    {"0x10", std::errc(), 1, 0},
    {"inf", std::errc(), 3, HUGE_VAL},
    {"-Infinity", std::errc(), 9, -HUGE_VAL},
    {"+1", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {"", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {".", std::errc::invalid_argument, 0, 0},
    {"x1", std::errc::invalid_argument, 0, 0},
    {"1e999", std::errc::result_out_of_range, 5, 0},
};

// T is named at the call, which selects the float or double overload of the reader.
template <class T>
void expectRead(const ReadCase& c, std::from_chars_result (*read)(const char*, const char*, T&)) {
  const char* end = c.text + std::strlen(c.text);
  // 42 is no row's value, so it reveals both a success that stored nothing and a failure that
  // stored something.
  T value = T(42);
  auto [ptr, ec] = read(c.text, end, value);
  EXPECT_EQ(ec, c.error) << '"' << c.text << '"';
  EXPECT_EQ(ptr - c.text, c.consumed) << '"' << c.text << '"';
  if (c.error == std::errc()) {
    // The expected double is narrowed to T first: 0.02 read as a float must equal the float
    // nearest to it, not the double.
    EXPECT_EQ(value, T(c.value)) << '"' << c.text << '"';
  } else {
    EXPECT_EQ(value, T(42)) << '"' << c.text << "\" must leave the value alone";
  }
}

TEST(FloatChars, ReadsTheSamePrefixInEveryBuild) {
  for (const auto& c : kReadCases) {
    expectRead<float>(c, engine::floatFromChars);
    expectRead<float>(c, engine::portable::floatFromChars);
    expectRead<double>(c, engine::floatFromChars);
    expectRead<double>(c, engine::portable::floatFromChars);
  }
}

TEST(FloatChars, ReadsBackEveryTextItWrites) {
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) {
    std::uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Infinities and NaN are left out, so only finite values make the round trip.
    if (!std::isfinite(f)) continue;
    char buffer[64];
    auto written = engine::portable::floatToChars(buffer, buffer + sizeof buffer, f);
    float back = 0;
    // Reading ends at written.ptr, because the rest of the buffer is uninitialised. The pointer
    // check below then demands that the whole text was consumed.
    auto read = engine::portable::floatFromChars(buffer, written.ptr, back);
    ASSERT_EQ(read.ec, std::errc()) << std::string(buffer, written.ptr);
    ASSERT_EQ(read.ptr, written.ptr);
    ASSERT_EQ(back, f) << std::string(buffer, written.ptr);
  }
}

}  // namespace
