/*
 * Builds a small room with a door, a curtain and a back key, then runs the registered invariants
 * against it. One test breaks rules on purpose and expects the report to name the rule and the
 * object; the others leave through the door and expect no rule to break on any frame. The helpers
 * pass results around as text, with "none" meaning that nothing failed. build() has to run before
 * a test touches the door, curtain or back key, since SetUp() only registers the rules.
 */
#include "game/interactables/exit_invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/interactables/back_button_script.h"
#include "game/interactables/door_scripts.h"
#include "game/invariants.h"
#include "game/register_types.h"
#include "tests/game/interactables/door_scene_fixture.h"

namespace game::interactables_test {
namespace {

// Must match the registered rule names letter for letter, because the test searches the report for
// them.
constexpr const char* kLeaves = "a way out, once begun, leaves once";
constexpr const char* kCurtain = "the curtain never stays shut over a scene one can play";

// A room with a curtain, a door at (3, 0) leading to `next` and the back key leading nowhere.
class ExitInvariantsTest : public DoorSceneTest {
 protected:
  void SetUp() override {
    DoorSceneTest::SetUp();
    registerAllInvariants();
  }
  void build(const std::string& next = "NextRoom") {
    splash = curtain();
    engine::Button* button = nextButton();
    {
      // The scope closes before buildRig() and settle(), so the door has its sprites, button and
      // scene name by then.
      engine::World::BuildScope scope(world);
      engine::GameObject* object = world.createObject("Door");
      object->transform().setPosition({3, 0, 0});
      engine::GameObject* closed = world.createObject("DoorClosed", &object->transform());
      addSprite(*closed, -70, 2);
      engine::GameObject* opened = world.createObject("DoorOpen", &object->transform());
      addSprite(*opened, -70, 2);
      door = object->addComponent<DoorScripts>();
      door->closeDoor = closed;
      door->openDoor = opened;
      door->nextButton = button;
      door->nextSceneName = next;
      back = world.createObject("BackKey")->addComponent<BackButtonScript>();
      back->goToSceneName = "2.SelectionScene";
    }
    buildRig();
    settle();
    // Runs a little past the curtain's time, so that a test starts from a room in which no rule is
    // broken.
    runFor(kCurtainSeconds + 0.1f);
  }
  std::string failures() {
    std::string out;
    for (const auto& f : checkInvariants({world, false})) {
      out += "[" + f.rule + "] " + f.object + ": " + f.detail + "\n";
    }
    return out.empty() ? "none" : out;
  }
  // Steps frames for `seconds`, checking every rule after each, as the monkey player does;
  // stops at the first frame that breaks one.
  std::string framesKeepEveryRule(float seconds) {
    // The check follows the step, so the state before the first frame is not examined, and a time
    // of zero checks nothing.
    for (float t = 0; t < seconds; t += kFrame) {
      world.step(kFrame);
      if (std::string seen = failures(); seen != "none") return seen;
    }
    return "none";
  }

  // The back key down for a frame and up the next, every rule checked after each.
  std::string backPressKeepsEveryRule() {
    // The second pass releases the key, so that a later call counts as a new press and not as one
    // long hold.
    for (bool down : {true, false}) {
      input().beginFrame();
      input().key(engine::KeyCode::Escape, down);
      world.step(kFrame);
      if (std::string seen = failures(); seen != "none") return seen;
    }
    return "none";
  }

  // Plain pointers to objects living in the world. They go stale when the roots are destroyed and
  // are valid again once build() has run.
  SplashController* splash = nullptr;
  DoorScripts* door = nullptr;
  BackButtonScript* back = nullptr;
};

TEST_F(ExitInvariantsTest, EachBrokenRuleNamesItselfAndWhatBrokeIt) {
  struct Case {
    const char* what;
    // The lambdas capture the fixture, not the pointers, so each one uses the door and curtain of
    // the latest build().
    std::function<void()> breakIt;
    const char* rule;
    const char* object;
  };
  const Case cases[] = {
      {"the curtain shut with nobody leaving", [this] { splash->CloseSplash(); }, kCurtain,
       "Curtain"},
      {"the door switched off while it waits for the curtain",
       [this] {
         tap({3, 0});
         pressNext();
         door->gameObject().setActive(false);
       },
       kLeaves, "Door"},
      {"the same leaves the curtain shut",
       [this] {
         tap({3, 0});
         pressNext();
         door->gameObject().setActive(false);
       },
       kCurtain, "Curtain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Walks a copy of the root list, so that destroying objects cannot disturb the loop.
    for (auto* root : std::vector<engine::Transform*>(world.roots())) {
      if (root->gameObject().name() != "Sound") world.destroy(&root->gameObject());
    }
    world.step(kFrame);
    build();
    ASSERT_EQ(failures(), "none") << "before breaking it";
    c.breakIt();
    runFor(kCurtainSeconds + 0.1f);
    const std::string seen = failures();
    // Looks for one entry within the whole report, as a single break can violate two rules:
    // switching off the door is tried twice, once for each.
    EXPECT_NE(seen.find(std::string("[") + c.rule + "] " + c.object + ":"), std::string::npos)
        << "expected [" << c.rule << "] " << c.object << ", got\n"
        << seen;
  }
}

TEST_F(ExitInvariantsTest, LeavingWithPressesOfEveryKindKeepsEveryRuleEveryFrame) {
  build();
  tap({3, 0});
  pressNext();
  EXPECT_EQ(framesKeepEveryRule(0.5f), "none");
  pressNext();
  // The back key's scene cannot be loaded: the child stays, the door goes on.
  EXPECT_EQ(backPressKeepsEveryRule(), "none");
  EXPECT_EQ(framesKeepEveryRule(0.5f), "none");
  EXPECT_EQ(backPressKeepsEveryRule(), "none");
  // Waits a full load delay on top of the time already spent, so the next scene must be active by
  // the end, and the rules are checked across the change too.
  EXPECT_EQ(framesKeepEveryRule(DoorScripts::kLoadDelaySeconds), "none");
  EXPECT_EQ(activeScene(), "NextRoom");
}

TEST_F(ExitInvariantsTest, ADoorToNowhereOpensTheCurtainAgainAndKeepsEveryRule) {
  build("Nowhere");
  tap({3, 0});
  // The door is tapped once but the button pressed twice: a failed exit must leave the door ready
  // for another try, and each try adds one to the failure count.
  for (int i = 0; i < 2; ++i) {
    pressNext();
    EXPECT_EQ(framesKeepEveryRule(DoorScripts::kLoadDelaySeconds + kCurtainSeconds + 0.2f), "none")
        << "way out " << i;
  }
  EXPECT_EQ(door->exitsFailed(), 2);
  EXPECT_TRUE(splash->isOpen());
}

}  // namespace
}  // namespace game::interactables_test
