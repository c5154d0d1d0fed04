/*
 * Checks that a link asked for through OutsideLinks reaches the hand-off once the gate's four
 * numbers are touched in order, and that leaving the gate opens nothing. A test calls open, steps
 * a frame, reads the task from the gate, taps keys found by path, and steps again before it looks
 * at the results. The fixture's hand-off appends each link to opened instead of leaving the
 * program, so opened is the proof of what went out. The log is shared by the whole process, so a
 * test that counts its lines clears it first.
 */
#include "game/services/parental_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/invariants.h"
#include "game/services/service_invariants.h"
#include "tests/game/services/services_fixture.h"

namespace game::services_test {
namespace {

constexpr const char* kLink = "https://example.com/more-games";
// Indexed by the number itself: "zero" is never asked for but keeps kWords[3] at "three".
const char* const kWords[] = {"zero", "one", "two",   "three", "four",
                              "five", "six", "seven", "eight", "nine"};

// Counts the presses that reach the scene, the way the scenes' own tap targets read them.
class ScenePresses : public engine::Component {
 public:
  int presses = 0;

 protected:
  void update() override {
    if (world().system<engine::Input>().pointerDown()) ++presses;
  }
};

class ParentalGateTest : public ServicesTest {
 protected:
  // Returns a value, so it can't use ASSERT; callers check the pointer themselves. The gate
  // belongs to the world and goes once it is passed or left, so copy its task before touching the
  // last key.
  ParentalGate* ask() {
    EXPECT_TRUE(OutsideLinks::of(world).open(kLink));
    world.step(kFrame);
    return ParentalGate::current(world);
  }
  std::string textOf(const std::string& path) {
    engine::GameObject* go = world.find(path);
    return go ? go->getComponent<engine::Text>()->text : "<none>";
  }
  // The gate is gone, the scene takes touches again, nothing was opened.
  void expectLeftWithNothingOpened(const char* how) {
    // The frame lets the removal finish before the world is searched for the gate.
    world.step(kFrame);
    EXPECT_EQ(ParentalGate::current(world), nullptr) << how;
    EXPECT_EQ(world.find("ParentalGate"), nullptr) << how;
    EXPECT_FALSE(world.system<engine::Input>().captured()) << how;
    EXPECT_TRUE(opened.empty()) << how;
    // Neither this count nor opened is reset between the cases of a loop, so a link let out by one
    // case also fails the cases after it.
    EXPECT_EQ(OutsideLinks::of(world).gatesPassed(), 0) << how;
  }
};

TEST_F(ParentalGateTest, AskedTaskIsShownSpokenAndPassedByTouchingItsNumbersInOrder) {
  ParentalGate* gate = ask();
  ASSERT_NE(gate, nullptr);
  const std::vector<int> task = gate->task();
  ASSERT_EQ(task.size(), 4u);
  // A set drops repeats: 3, 7, 3, 1 would leave three entries and fail.
  EXPECT_EQ(std::set<int>(task.begin(), task.end()).size(), 4u) << "four different numbers";
  for (int n : task) EXPECT_TRUE(n >= 1 && n <= 9) << n;
  EXPECT_EQ(textOf(kGatePanel + "/Title"), "For grown-ups");
  EXPECT_EQ(textOf(kGatePanel + "/Prompt"), std::string("Touch the numbers: ") + kWords[task[0]] +
                                                ", " + kWords[task[1]] + ", " + kWords[task[2]] +
                                                ", " + kWords[task[3]]);

  runFor(8);  // the whole task is said, each word after the one before
  // For the task 3, 7, 1, 9 this expects gate_intro, gate_3, gate_7, gate_1, gate_9. heardClips
  // covers every audio source, so an extra sound from elsewhere would fail too.
  std::vector<std::string> said{"gate_intro"};
  for (int n : task) said.push_back("gate_" + std::to_string(n));
  EXPECT_EQ(heardClips(), said);

  // Every key, the cross and the speaker are far larger than a child's 64 px target.
  int buttons = 0;
  for (engine::Button* b : world.findObjectsOfType<engine::Button>()) {
    const engine::Rect r = b->getComponent<engine::UiRect>()->screenRect();
    EXPECT_GE(std::min(r.width, r.height), 64) << b->gameObject().name();
    ++buttons;
  }
  // Nine number keys, the cross and the speaker. The search covers the whole world, so it also
  // shows that no other button is about.
  EXPECT_EQ(buttons, 11);

  for (size_t i = 0; i < task.size(); ++i) {
    // Looked at before each touch, so a link let out after one, two or three right numbers is
    // caught.
    EXPECT_TRUE(opened.empty()) << "after " << i << " numbers";
    tap(kGatePanel + "/Key" + std::to_string(task[i]));
  }
  world.step(kFrame);
  EXPECT_EQ(opened, std::vector<std::string>{kLink});
  EXPECT_EQ(OutsideLinks::of(world).gatesPassed(), 1);
  EXPECT_EQ(ParentalGate::current(world), nullptr);
  EXPECT_EQ(world.find("ParentalGate"), nullptr) << "the gate is gone";
  EXPECT_FALSE(world.system<engine::Input>().captured());
}

TEST_F(ParentalGateTest, EveryWayOfLeavingReturnsToTheGameWithNothingOpened) {
  // The lambdas capture nothing and get the fixture and the gate as arguments, so each case acts
  // on the gate just opened for it.
  struct Case {
    const char* how;
    std::function<void(ParentalGateTest&, ParentalGate&)> leave;
  };
  const Case kCases[] = {
      {"the cross", [](ParentalGateTest& t, ParentalGate&) { t.tap(kGatePanel + "/Close"); }},
      {"the back key",
       [](ParentalGateTest& t, ParentalGate&) {
         auto& input = t.world.system<engine::Input>();
         // Press and release each get their own input frame and world step, so the game sees the
         // key go down in one frame and up in the next.
         input.beginFrame();
         input.key(engine::KeyCode::Escape, true);
         t.world.step(kFrame);
         input.beginFrame();
         input.key(engine::KeyCode::Escape, false);
         t.world.step(kFrame);
       }},
      {"a wrong first number",
       [](ParentalGateTest& t, ParentalGate& g) {
         // The second number differs from the first, so it is surely wrong here although it is
         // part of the task: for 3, 7, 1, 9 the first touch is 7. This shows that order counts.
         const int wrong = g.task()[1];
         t.tap(kGatePanel + "/Key" + std::to_string(wrong));
       }},
      {"a wrong last number after three right",
       [](ParentalGateTest& t, ParentalGate& g) {
         const std::vector<int> task = g.task();
         for (int i = 0; i < 3; ++i) t.tap(kGatePanel + "/Key" + std::to_string(task[size_t(i)]));
         // The numbers are all different, so the first one can't also be the fourth.
         t.tap(kGatePanel + "/Key" + std::to_string(task[0]));
       }},
      {"the scene going away",
       [](ParentalGateTest& t, ParentalGate&) { t.world.destroySceneObjects(); }},
  };
  std::vector<std::vector<int>> tasks;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.how);
    ParentalGate* gate = ask();
    ASSERT_NE(gate, nullptr);
    tasks.push_back(gate->task());
    c.leave(*this, *gate);
    expectLeftWithNothingOpened(c.how);
  }
  EXPECT_NE(tasks[0], tasks[1]) << "each gate asks afresh";
  EXPECT_TRUE(engine::Log::instance().contains("gate: left; nothing opened"));
  EXPECT_TRUE(engine::Log::instance().contains("gate: wrong number; nothing opened"));
}

TEST_F(ParentalGateTest, TheMousePassesItTooAndTheSceneBelowTakesNoPressesMeanwhile) {
  auto* scene = world.createObject("SceneTapTarget")->addComponent<ScenePresses>();
  ParentalGate* gate = ask();
  ASSERT_NE(gate, nullptr);
  auto& input = world.system<engine::Input>();
  // Walks its own copy of the task, because the gate goes away with the last press.
  for (int n : std::vector<int>(gate->task())) {
    const engine::Vec2 at = centreOf(kGatePanel + "/Key" + std::to_string(n));
    input.beginFrame();
    input.mouseButton(0, true, at);
    world.step(kFrame);
    input.beginFrame();
    input.mouseButton(0, false, at);
    world.step(kFrame);
  }
  world.step(kFrame);
  EXPECT_EQ(opened, std::vector<std::string>{kLink});
  EXPECT_EQ(scene->presses, 0) << "presses on the gate never reach the scene";
  tapAt({100, 100});
  EXPECT_EQ(scene->presses, 1) << "once the gate is gone the scene has its presses back";
}

TEST_F(ParentalGateTest, WorksWhileTheGameStandsStill) {
  // Time is stopped before the gate is asked for, so its whole life, from opening to passing,
  // falls under a time scale of zero.
  world.setTimeScale(0);
  world.step(kFrame);
  ParentalGate* gate = ask();
  ASSERT_NE(gate, nullptr);
  runFor(8);
  // The introduction and four numbers.
  EXPECT_EQ(heardClips().size(), 5u) << "spoken in real time";
  passGate();
  world.step(kFrame);
  EXPECT_EQ(opened, std::vector<std::string>{kLink});
}

TEST_F(ParentalGateTest, OnlyHttpHttpsAndMarketLinksAreAskedFor) {
  const char* const kRefused[] = {"javascript:alert(1)",
                                  "file:///etc/passwd",
                                  "ftp://example.com/",
                                  "intent://x",
                                  "market:details?id=a",
                                  "https://",
                                  "",
                                  "https://a.b/\nx",
                                  "  https://a.b/"};
  for (const char* link : kRefused) {
    // Cleared for each link, so the count below means one log line for each refusal.
    engine::Log::instance().clear();
    EXPECT_FALSE(OutsideLinks::of(world).open(link)) << link;
    EXPECT_EQ(ParentalGate::current(world), nullptr) << link;
    EXPECT_EQ(engine::Log::instance().lines().size(), 1u) << link;
  }
  // The scheme is matched whatever its case, yet the link is handed over as written. Each gate is
  // passed before the next link, since a second request is refused while one is up.
  for (const char* link : {"http://a.b/", "HTTPS://a.b/c", "market://details?id=town.play"}) {
    ASSERT_TRUE(OutsideLinks::of(world).open(link)) << link;
    passGate();
    world.step(kFrame);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"http://a.b/", "HTTPS://a.b/c",
                                              "market://details?id=town.play"}));
}

TEST_F(ParentalGateTest, ASecondLinkWhileAGateIsUpIsNotAskedFor) {
  ParentalGate* gate = ask();
  EXPECT_FALSE(OutsideLinks::of(world).open("https://example.com/other"));
  EXPECT_EQ(ParentalGate::current(world), gate);
  // Passing the first gate must open the first link; the refused one is neither queued nor swapped
  // in.
  passGate();
  world.step(kFrame);
  EXPECT_EQ(opened, std::vector<std::string>{kLink});
}

TEST_F(ParentalGateTest, TheRuleOfRandomPlayFlagsAPassedGate) {
  registerServiceInvariants();
  // With no failures beforehand, the one found later must come from the passed gate.
  EXPECT_TRUE(checkInvariants({world}).empty());
  ask();
  passGate();
  world.step(kFrame);
  const auto failures = checkInvariants({world});
  // ASSERT, because failures[0] may not be read from an empty list.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].rule, "nothing leaves the game");
  EXPECT_EQ(failures[0].detail,
            "a grown-ups' gate was passed 1 times and 1 links went to the system");
}

}  // namespace
}  // namespace game::services_test
