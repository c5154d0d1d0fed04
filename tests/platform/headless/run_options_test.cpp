/*
 * Checks how command-line arguments become run options. Parsing gives either a filled set of
 * options or nothing plus a message naming the flag at fault. The tests cover a run with many
 * flags at once, the help and monkey flags with what they imply, and the refusals, both for single
 * values and for flags that do not go together.
 */
#include "platform/headless/run_options.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The list starts at the first flag, without a program name. A scene name with a space is one
// argument, so it needs no quoting here.
TEST(RunOptionsTest, ReadsEveryFlagOfAHeadlessRun) {
  std::string error;
  auto o = parseRunOptions({"--headless",
                            "--scene",
                            "13.MazeGame 1",
                            "--data-dir",
                            "/tmp/d",
                            "--seed",
                            "42",
                            "--input",
                            "play.txt",
                            "--seconds",
                            "2.5",
                            "--dump",
                            "s.json",
                            "--screen",
                            "1920x1080",
                            "--screenshot",
                            "f.png",
                            "--at",
                            "1.5",
                            "--promo-server",
                            "http://127.0.0.1:8080"},
                           error);
  // The options are read through the result below, so a failed parse must end the test here and
  // show its message.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "13.MazeGame 1");
  EXPECT_EQ(o->dataDir->string(), "/tmp/d");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->inputScript->string(), "play.txt");
  EXPECT_FLOAT_EQ(o->seconds, 2.5f);
  EXPECT_EQ(o->dump->string(), "s.json");
  // "1920x1080" is split at the x into width and height.
  EXPECT_EQ(o->screenWidth, 1920);
  EXPECT_EQ(o->screenHeight, 1080);
  EXPECT_EQ(o->screenshot->string(), "f.png");
  EXPECT_FLOAT_EQ(o->screenshotAt, 1.5f);
  EXPECT_EQ(o->promotionServer, "http://127.0.0.1:8080");
  // A flag that was not given leaves its option empty, which callers can tell apart from a given
  // value.
  EXPECT_FALSE(parseRunOptions({"--headless"}, error)->promotionServer);
}

TEST(RunOptionsTest, HelpAndTheMonkeyPlayer) {
  std::string error;
  auto help = parseRunOptions({"--help"}, error);
  ASSERT_TRUE(help) << error;
  EXPECT_TRUE(help->help);
  // Keeps the usage text in step with the parser: the flag must be listed together with the name
  // of its value.
  EXPECT_NE(runUsage().find("--monkey SEED"), std::string::npos);

  auto monkey = parseRunOptions({"--monkey", "7", "--seconds", "600"}, error);
  ASSERT_TRUE(monkey) << error;
  EXPECT_EQ(monkey->monkeySeed, 7u);
  // No headless flag was passed, so the monkey flag must turn it on by itself.
  EXPECT_TRUE(monkey->headless) << "the monkey plays at simulated time";
  EXPECT_FLOAT_EQ(monkey->seconds, 600);
  // The seed is empty unless asked for, so a seed of 0 need not stand for "no monkey".
  EXPECT_FALSE(parseRunOptions({"--headless"}, error)->monkeySeed);
  EXPECT_FALSE(monkey->wholeGame);

  // The restart interval is accepted here because both the monkey and whole-game flags are
  // present. The refusals below take one of them away.
  auto game = parseRunOptions(
      {"--monkey", "3", "--whole-game", "--seconds", "3600", "--restart-every", "300"}, error);
  ASSERT_TRUE(game) << error;
  EXPECT_TRUE(game->wholeGame);
  EXPECT_FLOAT_EQ(game->seconds, 3600);
  EXPECT_FLOAT_EQ(game->restartEvery, 300);
  EXPECT_NE(runUsage().find("--whole-game"), std::string::npos);
}

TEST(RunOptionsTest, BadFlagsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The first group fails on a single flag: unknown, lacking its value, or with a value that does
  // not fit. "1280" has no height, "0x800" has a width of zero, and an empty folder name counts as
  // unusable rather than missing. The later cases use values that are fine alone but clash.
  // Whole-game without a monkey and a restart interval without whole-game have separate messages.
  const Case cases[] = {
      {{"--fly"}, "unknown flag --fly"},
      {{"--scene"}, "flag --scene needs a value"},
      {{"--seed", "-3"}, "flag --seed: cannot use \"-3\""},
      {{"--seconds", "soon"}, "flag --seconds: cannot use \"soon\""},
      {{"--screen", "1280"}, "flag --screen: cannot use \"1280\""},
      {{"--screen", "0x800"}, "flag --screen: cannot use \"0x800\""},
      {{"--data-dir", ""}, "flag --data-dir: cannot use \"\""},
      {{"--promo-server"}, "flag --promo-server needs a value"},
      {{"--monkey", "many"}, "flag --monkey: cannot use \"many\""},
      {{"--monkey", "1", "--input", "a.txt"},
       "flag --monkey plays its own touches: leave out --input"},
      {{"--whole-game"}, "flags --whole-game and --restart-every go with --monkey"},
      {{"--monkey", "1", "--restart-every", "60"}, "flag --restart-every goes with --whole-game"},
      {{"--monkey", "1", "--whole-game", "--restart-every", "-5"},
       "flag --restart-every: cannot use \"-5\""},
  };
  for (const Case& c : cases) {
    // Starts empty for each case, so the text compared comes from this parse alone.
    std::string error;
    EXPECT_FALSE(parseRunOptions(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace platform
