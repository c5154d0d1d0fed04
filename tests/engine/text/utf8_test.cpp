/*
 * The UTF-8 check and the repair are run over one table of byte strings, valid and broken. Valid
 * text must come back unchanged, and broken text must come back with replacement marks that make
 * it valid.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Utf8Test, TellsWellFormedTextFromBrokenBytes) {
  struct Case {
    const char* label;
    // A std::string rather than a C string, so that a row can hold a NUL inside its text by giving
    // the length.
    std::string bytes;
    bool valid;
    // The marks count bytes, not sequences: the cut-off E2 82 gives two, and the four bytes above
    // U+10FFFF give four.
    std::string repaired;  // with U+FFFD for each bad byte
  } cases[] = {
      {"empty", "", true, ""},
      {"ascii with a NUL", std::string("a\0b", 3), true, std::string("a\0b", 3)},
      {"two, three and four bytes", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x8E\xA0", true,
       "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x8E\xA0"},
      {"highest code point", "\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},
      {"stray byte",
       "a\xFF"
       "b",
       false,
       "a\xEF\xBF\xBD"
       "b"},
      {"lone continuation", "\x80", false, "\xEF\xBF\xBD"},
      {"cut short at the end", "ok\xE2\x82", false, "ok\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong slash", "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong three bytes", "\xE0\x80\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate half", "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false,
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.label;
    EXPECT_EQ(toValidUtf8(c.bytes), c.repaired) << c.label;
    // Repair must yield text that the checker itself accepts.
    EXPECT_TRUE(isValidUtf8(toValidUtf8(c.bytes))) << c.label;
  }
}

}  // namespace
}  // namespace engine
