#include "platform/headless/input_script.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = ScriptStep::Kind;

TEST(InputScriptTest, ParsesEveryStepKindAndSkipsCommentsAndBlankLines) {
  std::string error;
  auto steps = parseInputScript(
      "# pick up the teddy\n"
      "down 640 400\n"
      "\n"
      "move 700 420   # drag right\n"
      "wait 0.5\n"
      "up\n"
      "tap world -1.5 2\n"
      "back\n",
      error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 6u);
  EXPECT_EQ((*steps)[0].kind, Kind::Down);
  EXPECT_EQ((*steps)[0].point, (engine::Vec2{640, 400}));
  EXPECT_EQ((*steps)[0].line, 2);
  EXPECT_EQ((*steps)[1].kind, Kind::Move);
  EXPECT_EQ((*steps)[2].kind, Kind::Wait);
  EXPECT_FLOAT_EQ((*steps)[2].seconds, 0.5f);
  EXPECT_EQ((*steps)[3].kind, Kind::Up);
  EXPECT_EQ((*steps)[4].kind, Kind::Tap);
  EXPECT_TRUE((*steps)[4].worldPoint);
  EXPECT_EQ((*steps)[4].point, (engine::Vec2{-1.5f, 2}));
  EXPECT_EQ((*steps)[5].kind, Kind::Back);
}

TEST(InputScriptTest, MalformedLinesAreRejectedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"jump 1 2", "input script line 1: unknown step `jump` (wait, down, move, up, tap, back)"},
      {"down 1", "input script line 1: expected `down X Y` or `down world X Y`"},
      {"\nmove 1 two", "input script line 2: expected `move X Y` or `move world X Y`"},
      {"wait -1",
       "input script line 1: expected `wait SECONDS` with a number of seconds from 0 to 86400"},
      {"wait nan",
       "input script line 1: expected `wait SECONDS` with a number of seconds from 0 to 86400"},
      {"up now", "input script line 1: `up` takes no arguments"},
      {"tap world 1 2 3", "input script line 1: expected `tap X Y` or `tap world X Y`"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseInputScript(c.text, error)) << c.text;
    EXPECT_EQ(error, c.expected) << "script: " << c.text;
  }
}

}  // namespace
}  // namespace platform
