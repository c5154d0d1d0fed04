/*
 * Runs one table of broken engine calls under both ways a failed check can behave. The death test
 * runs each entry in a child process that must die with the entry's message. The release fixture
 * switches to LogAndContinue, where the same entry must return and leave one error record, and a
 * last test reads back the values such calls leave behind. The failure mode and the log are shared
 * between tests, so the fixture restores the one and clears the other.
 */
#include "engine/core/check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// Sets how failed checks behave for one test and puts it back afterwards.
class ScopedCheckFailure {
 public:
  // setCheckFailure returns the mode it replaces, so one call both installs the new mode and saves
  // the old one for the destructor.
  explicit ScopedCheckFailure(CheckFailure failure) : previous_(setCheckFailure(failure)) {}
  ~ScopedCheckFailure() { setCheckFailure(previous_); }

 private:
  CheckFailure previous_;
};

// The contracts that guard memory or a division: broken, they read or write past a list or
// divide by zero a frame later, far from the caller's mistake.
struct Contract {
  const char* message;
  // Builds whatever objects it needs in the world it is given. It cannot count on an empty one:
  // the release test runs the whole table in a single world.
  std::function<void(World&)> breakIt;
};

// An entry must fail exactly one check, because the release test counts the records, and its
// message must be how the text after "check failed: " begins.
const Contract kContracts[] = {
    {"touch index out of range", [](World& w) { (void)w.system<Input>().touch(3); }},
    {"line point index out of range",
     [](World& w) {
       auto* line = w.createObject("Cord")->addComponent<LineRenderer>();
       line->setPositionCount(2);
       // Two points have the indices 0 and 1, so 2 is the first one past the end.
       line->setPosition(2, {1, 1, 0});
     }},
    {"a screen has a positive pixel size", [](World& w) { Screen::of(w).setSize(0, 800); }},
    {"an orthographic size is positive",
     [](World& w) { w.createObject("Cam")->addComponent<Camera>()->setOrthographicSize(0); }},
    {"a transition leads to a state of this controller",
     [](World&) {
       AnimatorController controller;
       // No state was added to this controller, so index 4 has nothing to lead to.
       controller.addTransition({.to = 4});
     }},
    {"a tween's duration (or speed) must not be negative",
     [](World& w) {
       tween::move(w.createObject("Box")->transform(), {1, 0, 0}, -1);
     }},
};

TEST(CheckTest, TestBuildsStopOnAFailedCheck) {
  EXPECT_EQ(checkFailure(), CheckFailure::Stop)
      << "every test build, NDEBUG or not, keeps its checks on";
}

// The message as a pattern that matches its own letters.
std::string literally(const std::string& text) {
  // EXPECT_DEATH takes a regular expression. Unescaped, the brackets in "duration (or speed)"
  // would form a group and the pattern would no longer match the printed text.
  std::string pattern;
  for (char ch : text) {
    if (std::string_view("()[]{}.*+?^$|\\").find(ch) != std::string_view::npos) pattern += '\\';
    pattern += ch;
  }
  return pattern;
}

using CheckDeathTest = ::testing::Test;

TEST_F(CheckDeathTest, ABrokenContractStopsWithItsMessage) {
  // In this style the child process runs the test binary afresh up to the death statement instead
  // of carrying on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Contract& c : kContracts) {
    EXPECT_DEATH(
        {
          World world;
          c.breakIt(world);
        },
        literally(std::string("check failed: ") + c.message))
        << c.message;
  }
}

class CheckReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::instance().clear(); }
  void TearDown() override { Log::instance().clear(); }
  // Declared before the world, so the mode is in force before the world is built and until after
  // it is destroyed.
  ScopedCheckFailure logOnly_{CheckFailure::LogAndContinue};
  World world;
};

TEST_F(CheckReleaseTest, EveryBrokenContractLogsOneErrorAndCarriesOn) {
  for (const Contract& c : kContracts) {
    // The log keeps growing through the loop; the mark narrows the check to what this entry wrote.
    const size_t mark = Log::instance().written();
    c.breakIt(world);
    std::vector<LogRecord> fresh = Log::instance().recordsSince(mark);
    ASSERT_EQ(fresh.size(), 1u) << c.message;
    EXPECT_EQ(fresh[0].level, LogLevel::Error) << c.message;
    EXPECT_EQ(fresh[0].tag, "check") << c.message;
    // rfind with position 0 can match only at the very start, so this is a prefix test and more
    // text may follow the message.
    EXPECT_EQ(fresh[0].text.rfind(std::string("check failed: ") + c.message, 0), 0u)
        << fresh[0].text;
  }
}

TEST_F(CheckReleaseTest, BrokenCallsLeaveSafeValues) {
  EXPECT_EQ(world.system<Input>().touch(3).position, Vec2{})
      << "an out-of-range touch reads as none";

  auto* line = world.createObject("Cord")->addComponent<LineRenderer>();
  line->setPositionCount(2);
  line->setPosition(1, {2, 3, 0});
  line->setPosition(5, {9, 9, 9});
  EXPECT_EQ(line->position(5), Vec3{});
  EXPECT_EQ(line->position(1), (Vec3{2, 3, 0})) << "the write out of range touched nothing";
  line->setPositionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);

  Screen& screen = Screen::of(world);
  screen.setSize(1280, 800);
  // The valid size set first shows that a refused call keeps the old value rather than falling
  // back to a default.
  screen.setSize(-1, 0);
  EXPECT_EQ(screen.width(), 1280);
  EXPECT_EQ(screen.height(), 800);

  auto* camera = world.createObject("Cam")->addComponent<Camera>();
  camera->setOrthographicSize(5);
  camera->setOrthographicSize(0);
  EXPECT_EQ(camera->orthographicSize(), 5);

  AnimatorController controller;
  controller.addTransition({.to = 4});
  EXPECT_TRUE(controller.transitions().empty()) << "a transition to nowhere is dropped";

  Transform& box = world.createObject("Box")->transform();
  tween::move(box, {1, 0, 0}, -1);
  world.step(0.02f);
  EXPECT_EQ(box.position(), (Vec3{1, 0, 0})) << "a negative duration counts as none";
}

}  // namespace
}  // namespace engine
