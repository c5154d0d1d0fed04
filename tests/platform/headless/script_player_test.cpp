/*
 * Plays script steps into the engine's input and checks what a game would see in the frame after
 * each one. A line of text is parsed into a step, the player turns it into touch, mouse or focus
 * events and steps the world, and the tests read the input state straight away. Order matters
 * within a test, because fingers and buttons stay pressed from one step to the next until a step
 * releases them.
 */
#include "platform/headless/script_player.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace platform {
namespace {

// What the scripted steps do to the engine's input, frame by frame.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  // Goes through the real parser, so the tests can write steps as script lines. A line that does
  // not parse fails the test and yields a default step.
  ScriptStep step(const char* line) {
    std::string error;
    auto steps = parseInputScript(line, error);
    EXPECT_TRUE(steps && steps->size() == 1) << line << ": " << error;
    return steps ? (*steps)[0] : ScriptStep{};
  }
  void play(const char* line) { ASSERT_TRUE(player.play(step(line))); }
  engine::Input& input() { return world.system<engine::Input>(); }

  // Declared before the player, which is built from it and must be destroyed first.
  engine::World world;
  ScriptPlayer player{world, 1.0f / 60};
};

TEST_F(ScriptPlayerTest, NumberedFingersAreSeparateTouchesAndEachStepIsOneFrame) {
  play("down 100 100");
  play("down 1 500 500");
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().touch(1).fingerId, 1);
  EXPECT_EQ(input().touch(1).phase, engine::TouchPhase::Began);
  play("move 1 520 500");
  // Finger 0 was not named in the step. It stays in the list as a touch that did not move.
  EXPECT_EQ(input().touch(0).phase, engine::TouchPhase::Stationary);
  EXPECT_EQ(input().touch(1).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(input().pointerPosition(), (engine::Vec2{100, 100})) << "the first finger leads";
  play("up 1");
  // A lifted finger is still listed in the frame where it ends, so index 1 can be read here.
  EXPECT_EQ(input().touch(1).phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(player.fingerDown(0));
  EXPECT_FALSE(player.fingerDown(1));
  // Four steps were played, one frame each.
  EXPECT_EQ(world.time().frameCount, 4);
}

TEST_F(ScriptPlayerTest, CancelAndFocusLossEndTouchesWhereTheyWereLastSeen) {
  play("down 100 100");
  play("move 150 120");
  // Carries no position of its own, so the touch ends at (150, 120), where the move left it.
  play("cancel");
  EXPECT_EQ(input().touch(0).phase, engine::TouchPhase::Canceled);
  EXPECT_TRUE(input().pointerUp());
  EXPECT_EQ(input().pointerPosition(), (engine::Vec2{150, 120}));

  play("down 2 300 300");
  play("down 3 400 300");
  play("mouse down 600 400");
  play("mouse move 650 420");
  // Two fingers and the left mouse button are held at this point, and this one step must release
  // them all.
  play("focus-lost");
  EXPECT_EQ(player.fingersDown(), 0);
  EXPECT_FALSE(player.anythingPressed());
  EXPECT_TRUE(input().mouseButtonUp(0));
  int cancelled = 0;
  for (int i = 0; i < input().touchCount(); ++i) {
    cancelled += input().touch(i).phase == engine::TouchPhase::Canceled;
  }
  // Only fingers 2 and 3 count as cancelled. The mouse's release is checked through its button
  // above.
  EXPECT_EQ(cancelled, 2);
  // Later frames clear the ended touches, so the list must be empty after the wait.
  play("wait 0.1");
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(ScriptPlayerTest, TheMouseHoversWithoutPressingAndItsRightButtonIsNoTouch) {
  play("mouse move 300 200");
  EXPECT_EQ(input().mousePosition(), (engine::Vec2{300, 200}));
  EXPECT_EQ(input().pointerPosition(), (engine::Vec2{300, 200})) << "a hovering mouse";
  EXPECT_EQ(input().touchCount(), 0);
  // The right button shows up as a mouse button only. It must neither press the pointer nor add a
  // touch.
  play("mouse down 310 200 right");
  EXPECT_TRUE(input().mouseButtonDown(1));
  EXPECT_FALSE(input().pointerDown());
  EXPECT_EQ(input().touchCount(), 0);
  play("mouse up right");
  play("mouse down 320 200");
  EXPECT_TRUE(input().pointerDown());
  ASSERT_EQ(input().touchCount(), 1) << "the left button plays as a touch";
  // The mouse's touch has an id of its own, which tells it apart from a numbered finger.
  EXPECT_EQ(input().touch(0).fingerId, engine::Input::kMouseFingerId);
  play("mouse up");
  EXPECT_TRUE(input().pointerUp());
}

TEST_F(ScriptPlayerTest, DumpStepsTakeNoFrameAndAFailedDumpStopsThePlay) {
  std::vector<std::string> written;
  ScriptPlayer::Hooks hooks;
  hooks.dump = [&](engine::World& w, const std::string& path) {
    // Records the frame with the path, which shows when each dump ran.
    written.push_back(path + "@" + std::to_string(w.time().frameCount));
    return path != "bad.json";
  };
  std::string error;
  // The tap takes two frames, down and up, so both dumps are written at frame 2. The second one
  // proves that the first took no frame.
  auto steps = parseInputScript("tap 1 1\ndump a.json\ndump bad.json\nwait 1\n", error);
  ASSERT_TRUE(steps) << error;
  EXPECT_FALSE(player.playAll(*steps, 0, hooks));
  EXPECT_EQ(written, (std::vector<std::string>{"a.json@2", "bad.json@2"}));
  EXPECT_EQ(world.time().frameCount, 2) << "the wait after the failed dump did not run";
  // Played singly, without hooks, a dump step has nothing to write with and must report failure.
  EXPECT_FALSE(player.play(step("dump c.json"))) << "no dump hook";
}

}  // namespace
}  // namespace platform
