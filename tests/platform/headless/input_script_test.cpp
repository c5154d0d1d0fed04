/*
 * Checks the text format of input scripts in both directions. Parsing turns each line into a step
 * or refuses the script with a message, and formatting turns a step back into its line. The first
 * test covers the fields of each step, the second the round trip, and the third the exact error
 * texts, so a change to the grammar or to a message has to be matched here.
 */
#include "platform/headless/input_script.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = ScriptStep::Kind;

// The script mixes short forms with full ones, so that both the given values and the defaults can
// be checked.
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
      "back\n"
      "down 1 300 200\n"
      "move 2 world -3 1.5\n"
      "up 1\n"
      "cancel\n"
      "cancel 2\n"
      "focus-lost\n"
      "mouse down 10 20 right\n"
      "mouse move world 1 2\n"
      "mouse up right\n"
      "mouse down 5 6\n"
      "dump mid_drag.json\n"
      "tap 3 1 2\n",
      error);
  // Stops the test on a parse failure, because the lines below read the result.
  ASSERT_TRUE(steps) << error;
  // Twenty lines go in. The opening comment and the blank line give no step, which leaves 18.
  ASSERT_EQ(steps->size(), 18u);
  const auto& s = *steps;
  EXPECT_EQ(s[0].kind, Kind::Down);
  EXPECT_EQ(s[0].point, (engine::Vec2{640, 400}));
  EXPECT_EQ(s[0].finger, 0);
  EXPECT_EQ(s[0].line, 2);
  EXPECT_EQ(s[1].kind, Kind::Move);
  EXPECT_EQ(s[2].kind, Kind::Wait);
  // The remark after the number on the move line is cut off, and this step follows as usual.
  EXPECT_FLOAT_EQ(s[2].seconds, 0.5f);
  EXPECT_EQ(s[3].kind, Kind::Up);
  EXPECT_EQ(s[3].finger, 0);
  EXPECT_EQ(s[4].kind, Kind::Tap);
  // The word "world" only sets this flag. The numbers are kept as written and are not converted to
  // pixels by the parser.
  EXPECT_TRUE(s[4].worldPoint);
  EXPECT_EQ(s[4].point, (engine::Vec2{-1.5f, 2}));
  EXPECT_EQ(s[5].kind, Kind::Back);

  EXPECT_EQ(s[6].kind, Kind::Down);
  // With three numbers the first is the finger: "down 1 300 200" is finger 1 at (300, 200). With
  // two, the finger is 0.
  EXPECT_EQ(s[6].finger, 1);
  EXPECT_EQ(s[6].point, (engine::Vec2{300, 200}));
  EXPECT_EQ(s[7].kind, Kind::Move);
  EXPECT_EQ(s[7].finger, 2);
  EXPECT_TRUE(s[7].worldPoint);
  EXPECT_EQ(s[7].point, (engine::Vec2{-3, 1.5f}));
  EXPECT_EQ(s[8].kind, Kind::Up);
  EXPECT_EQ(s[8].finger, 1);
  EXPECT_EQ(s[9].kind, Kind::Cancel);
  EXPECT_EQ(s[9].finger, 0);
  EXPECT_EQ(s[10].finger, 2);
  EXPECT_EQ(s[11].kind, Kind::FocusLost);
  EXPECT_EQ(s[12].kind, Kind::MouseDown);
  // Buttons are stored by index, with left as 0 and right as 1.
  EXPECT_EQ(s[12].button, 1);
  EXPECT_EQ(s[12].point, (engine::Vec2{10, 20}));
  EXPECT_EQ(s[13].kind, Kind::MouseMove);
  EXPECT_TRUE(s[13].worldPoint);
  EXPECT_EQ(s[14].kind, Kind::MouseUp);
  EXPECT_EQ(s[14].button, 1);
  EXPECT_EQ(s[15].button, 0) << "left when not named";
  EXPECT_EQ(s[16].kind, Kind::Dump);
  EXPECT_EQ(s[16].path, "mid_drag.json");
  EXPECT_EQ(s[17].kind, Kind::Tap);
  // "tap 3 1 2" reads as finger 3 at (1, 2), the same rule as for down and move.
  EXPECT_EQ(s[17].finger, 3);
  EXPECT_EQ(s[17].point, (engine::Vec2{1, 2}));
}

// The text must come back character for character, so the formatter has to leave out defaults:
// finger 0 gives "up" and not "up 0", and the left button is not named. Lines added here must be
// in that shortest form.
TEST(InputScriptTest, EveryStepFormatsToALineThatReadsBackTheSame) {
  const char* lines[] = {
      "wait 0.25",
      "down 640 400",
      "down 1 world -3 1.5",
      "move 2 10.5 20",
      "up",
      "up 3",
      "tap 1 2",
      "cancel",
      "cancel 4",
      "focus-lost",
      "back",
      "mouse down 1 2",
      "mouse down 1 2 middle",
      "mouse move world 0.1 -0.2",
      "mouse up",
      "mouse up right",
      "dump mid.json",
  };
  for (const char* line : lines) {
    std::string error;
    auto steps = parseInputScript(line, error);
    // Each line is a script of its own and must give exactly one step, which is the one formatted
    // below.
    ASSERT_TRUE(steps && steps->size() == 1) << line << ": " << error;
    EXPECT_EQ(formatScriptStep((*steps)[0]), line);
  }
}

TEST(InputScriptTest, MalformedLinesAreRejectedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"jump 1 2",
       "input script line 1: unknown step `jump` (wait, down, move, up, tap, cancel, focus-lost, "
       "back, mouse, dump)"},
      {"down 1",
       "input script line 1: expected `down [N] X Y` or `down [N] world X Y` with N a finger "
       "from 0 to 9"},
      {"\nmove 1 two",
       "input script line 2: expected `move [N] X Y` or `move [N] world X Y` with N a finger "
       "from 0 to 9"},
      {"down 10 1 2",
       "input script line 1: expected `down [N] X Y` or `down [N] world X Y` with N a finger "
       "from 0 to 9"},
      {"wait -1",
       "input script line 1: expected `wait SECONDS` with a number of seconds from 0 to 86400"},
      {"wait nan",
       "input script line 1: expected `wait SECONDS` with a number of seconds from 0 to 86400"},
      {"up now", "input script line 1: expected `up` or `up N` with a finger from 0 to 9"},
      {"cancel -1",
       "input script line 1: expected `cancel` or `cancel N` with a finger from 0 to 9"},
      {"focus-lost 1", "input script line 1: `focus-lost` takes no arguments"},
      {"tap world 1 2 3",
       "input script line 1: expected `tap [N] X Y` or `tap [N] world X Y` with N a finger from 0 "
       "to 9"},
      {"mouse", "input script line 1: expected `mouse down`, `mouse move` or `mouse up`"},
      {"mouse down 1 2 thumb",
       "input script line 1: expected `mouse down [world] X Y [left|right|middle]`"},
      {"mouse move 1", "input script line 1: expected `mouse move X Y` or `mouse move world X Y`"},
      {"mouse up 1 2", "input script line 1: expected `mouse up [left|right|middle]`"},
      {"dump", "input script line 1: expected `dump FILE` (a file name without spaces)"},
      {"dump a b", "input script line 1: expected `dump FILE` (a file name without spaces)"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so a message left by the case before cannot satisfy the
    // comparison.
    std::string error;
    EXPECT_FALSE(parseInputScript(c.text, error)) << c.text;
    // The whole message is compared, including the list of accepted forms.
    EXPECT_EQ(error, c.expected) << "script: " << c.text;
  }
}

}  // namespace
}  // namespace platform
