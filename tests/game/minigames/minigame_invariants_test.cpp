// The rules the monkey checks in the shop's games, each broken on purpose: the rule names
// itself and the object, and the game as built breaks none.
#include "game/minigames/minigame_invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/invariants.h"
#include "game/minigames/claw_machine.h"
#include "game/minigames/maching_shapes.h"
#include "game/minigames/maching_shapes_drag.h"
#include "game/minigames/maze_game1.h"
#include "tests/game/minigames/minigames_fixture.h"

namespace game::minigames_test {
namespace {

// Breaks the mini-games' rules one at a time and checks that the right rule reports the right
// object. For each row of a table, expectCases() clears the stage, builds it anew, runs breakIt
// and reads one rule's failures through failuresOf(). An empty object means the rule must stay
// silent; otherwise it must report one failure, naming that object. The settled flag goes to
// checkInvariants() with the world, because some states are wrong only once play has come to rest.
struct BrokenCase {
  const char* what;
  std::function<void()> breakIt;
  bool settled;
  const char* object;  // "" when nothing should fail
};

class MinigameInvariantsTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    registerMinigameInvariants();
  }
  void clearStage() {
    for (auto* root : std::vector<engine::Transform*>(world.roots())) {
      if (&root->gameObject() != &camera->gameObject() && root->gameObject().name() != "Sound")
        world.destroy(&root->gameObject());
    }
    frame();
  }
  std::vector<InvariantFailure> failuresOf(const std::string& rule, bool settled) {
    std::vector<InvariantFailure> out;
    // All registered rules run here, but one break may upset several, so only the named rule's
    // failures are kept.
    for (const auto& f : checkInvariants({world, settled}))
      if (f.rule == rule) out.push_back(f);
    return out;
  }
  static std::string describe(const std::vector<InvariantFailure>& failures) {
    std::string out;
    for (const auto& f : failures) out += "[" + f.rule + "] " + f.object + ": " + f.detail + "\n";
    return out.empty() ? "none" : out;
  }
  // The rule's text must match the registered name exactly. A name that matches nothing yields no
  // failures, which rows with an empty object would accept, so a table also needs rows that expect
  // one.
  void expectCases(const std::string& rule, const std::function<void()>& build,
                   std::initializer_list<BrokenCase> cases) {
    for (const BrokenCase& c : cases) {
      SCOPED_TRACE(c.what);
      clearStage();
      build();
      c.breakIt();
      // No frame runs between the break and this check, so the game has no chance to put things
      // right first, unless breakIt steps one itself as jumpTo() does.
      const std::vector<InvariantFailure> failures = failuresOf(rule, c.settled);
      if (std::string(c.object).empty()) {
        EXPECT_TRUE(failures.empty()) << describe(failures);
        continue;
      }
      // ASSERT, not EXPECT, because the next line reads failures[0]; a wrong count also ends the
      // remaining rows.
      ASSERT_EQ(failures.size(), 1u) << describe(failures);
      EXPECT_EQ(failures[0].object, c.object);
    }
  }

  // A matching board with a star locked on its outline and a loose heart.
  void buildShapes() {
    {
      engine::World::BuildScope build(world);
      world.createObject("Maching")->addComponent<MachingShapes>();
      for (const char* name : {"Star", "Heart"}) {
        // A piece looks for its outline under its own name plus "Shadow", so the two names must
        // stay paired.
        engine::GameObject* outline = world.createObject(std::string(name) + "Shadow");
        outline->transform().setPosition({name[0] == 'S' ? 2.0f : 4.0f, 1, 0});
        addSprite(*outline, 1);
        engine::GameObject* shape = box(name, {-3, name[0] == 'S' ? 1.0f : -1.0f, 0});
        addSprite(*shape, 2);
        shape->addComponent<MachingShapesDrag>();
      }
    }
    frame();
    engine::GameObject* star = world.find("Star");
    down(star->transform().position());
    moveTo({2, 1, 0});
    up();
    runFor(0.6f);
  }
};

// A maze of one wall at x 0 and the ball left of it.
class MazeInvariantsTest : public MinigameInvariantsTest {
 protected:
  void buildMaze() {
    {
      engine::World::BuildScope build(world);
      // The wall covers x -0.12 to 0.12 and y -4 to 4; the rows of the test are worked out from
      // these edges and the ball's radius of 0.45.
      box("Wall", {0, 0, 0}, {0.24f, 8});
      ball = world.createObject("ball");
      ball->transform().setPosition({-2, 0, 0});
      ball->addComponent<engine::CircleCollider2D>()->setRadius(0.45f);
      ball->addComponent<engine::Rigidbody2D>()->gravityScale = 0;
      box("Goal", {-2, 3, 0})->getComponent<engine::BoxCollider2D>()->setTrigger(true);
      world.createObject("Maze")->addComponent<MazeGame1>()->objectDragged = ball;
    }
    frame();
  }
  // What the rule saw at the end of this frame, then the ball put at `to` for the next one.
  void jumpTo(Vec3 to) {
    // The result is not needed: the call lets the rule take in where the ball is now, so that the
    // next check can judge the way from there to the new place.
    checkInvariants({world, false});
    ball->transform().setPosition(to);
    frame();
  }
  engine::GameObject* ball = nullptr;
};

TEST_F(MazeInvariantsTest, TheBallNeverSinksIntoNorCrossesAWall) {
  expectCases("the maze ball stays inside the maze's walls", [this] { buildMaze(); },
              {
                  {"as built", [] {}, false, ""},
                  {"moved on its own side, across the goal",
                   [this] {
                     jumpTo({-2, 3, 0});
                   },
                   false, ""},
                  {"touching the wall",
                   [this] {
                     // The ball's edge is at -0.575 + 0.45 = -0.125, just short of the wall's face
                     // at -0.12.
                     jumpTo({-0.575f, 0, 0});
                   },
                   false, ""},
                  // Seen before the next physics step would push it out.
                  {"sunk into the wall",
                   [this] {
                     // The ball's edge is at -0.3 + 0.45 = 0.15, past the wall's far face at 0.12,
                     // though its middle is still on the left.
                     ball->transform().setPosition({-0.3f, 0, 0});
                   },
                   false, "ball"},
                  {"through the wall from one frame to the next",
                   [this] {
                     // At x 2 the ball overlaps nothing; only the line from (-2, 0), which cuts
                     // the wall, gives it away.
                     jumpTo({2, 0, 0});
                   },
                   false, "ball"},
                  {"over the wall's end",
                   [this] {
                     // The line from (-2, 0) meets the wall's near face at y 7 * 1.88 / 3 = 4.39,
                     // above its top at 4. The corner is closer to that line than the radius, so
                     // it is the path of the ball's middle that counts here.
                     jumpTo({1, 7, 0});  // passing x 0 at y 4.7, above the wall
                   },
                   false, ""},
              });
}

// A claw at (0, 2) with its two fingers, the joystick, the go button and the hum.
class ClawInvariantsTest : public MinigameInvariantsTest {
 protected:
  void buildClaw() {
    {
      engine::World::BuildScope build(world);
      claw = world.createObject("Catcher");
      claw->transform().setPosition({0, 2, 0});
      claw->addComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
      // Left before right: the test picks the fingers by child index, 0 and 1.
      world.createObject("LeftFinger", &claw->transform());
      world.createObject("RightFinger", &claw->transform());
      hum = world.createObject("ClawMachineSound")->addComponent<engine::AudioSource>();
      hum->clip = sound("hum");
      // The hum must be silent as built, because a settled claw with the hum on breaks the rule.
      hum->playOnAwake = false;
      auto* machine = world.createObject("Chute")->addComponent<ClawMachine>();
      machine->Catcher = claw;
      machine->Handle = world.createObject("Handle");
      machine->tick = box("Go", {4, -3, 0});
    }
    frame();
  }
  engine::GameObject* claw = nullptr;
  engine::AudioSource* hum = nullptr;
};

TEST_F(ClawInvariantsTest, TheClawStaysWithinItsLimitsAndRestsOpenAtItsHeight) {
  auto fingerOf = [this](int i) -> engine::Transform& {
    return *claw->transform().child(size_t(i));
  };
  expectCases(
      "the claw stays within its limits", [this] { buildClaw(); },
      {
          {"as built", [] {}, true, ""},
          {"at the right limit",
           [this] {
             claw->transform().setPosition({2.46f, 2, 0});
           },
           true, ""},
          {"past the right limit",
           [this] {
             claw->transform().setPosition({2.6f, 2, 0});
           },
           false, "Catcher"},
          {"past the drop point",
           [this] {
             claw->transform().setPosition({-2.1f, 2, 0});
           },
           false, "Catcher"},
          {"lower than a run goes",
           [this] {
             claw->transform().setPosition({0, -0.1f, 0});
           },
           false, "Catcher"},
          {"above where it started",
           [this] {
             claw->transform().setPosition({0, 2.1f, 0});
           },
           false, "Catcher"},
          {"down mid-run while play goes on",
           [this] {
             claw->transform().setPosition({0, 1, 0});
           },
           false, ""},
          {"left down at rest",
           [this] {
             // The same place as in the row before; only settled differs. A run may have the claw
             // low, but at rest it must be back at its height.
             claw->transform().setPosition({0, 1, 0});
           },
           true, "Catcher"},
          {"a finger left closed at rest",
           [&] {
             // The closed fingers turn opposite ways, 25 degrees here and -25 for the other, and
             // the failure names the child by its path under Catcher.
             fingerOf(0).setLocalEulerAngles({0, 0, 25});
           },
           true, "Catcher/LeftFinger"},
          {"the other finger left closed at rest",
           [&] {
             fingerOf(1).setLocalEulerAngles({0, 0, -25});
           },
           true, "Catcher/RightFinger"},
          {"the go button left off",
           [this] { world.find("Go")->getComponent<engine::BoxCollider2D>()->setEnabled(false); },
           true, "Go"},
          {"the hum left on", [this] { hum->play(); }, true, "ClawMachineSound"},
      });
}

TEST_F(MinigameInvariantsTest, PiecesAreLockedOnTheirOutlineOrFreeToPickUp) {
  auto order = [this](const char* name, int o) {
    world.find(name)->getComponent<engine::SpriteRenderer>()->setSortingOrder(o);
  };
  expectCases("a game piece is locked on its outline or free to pick up", [this] { buildShapes(); },
              {
                  {"as played: one locked, one loose", [] {}, true, ""},
                  {"a locked piece off its outline",
                   [this] {
                     // The star locked at (2, 1), so it is now 0.1 off. At rest that fails, while
                     // the next row allows it during play, when a piece may still be moving.
                     world.find("Star")->transform().setPosition({2.1f, 1, 0});
                   },
                   true, "Star"},
                  {"the same while play goes on",
                   [this] {
                     world.find("Star")->transform().setPosition({2.1f, 1, 0});
                   },
                   false, ""},
                  {"a locked piece drawn as if loose", [&] { order("Star", 2); }, true, "Star"},
                  {"a loose piece that cannot be picked",
                   [this] {
                     world.find("Heart")->getComponent<engine::BoxCollider2D>()->setEnabled(false);
                   },
                   true, "Heart"},
                  {"a loose piece still drawn as held", [&] { order("Heart", 10); }, true, "Heart"},
                  {"a loose piece out of sight",
                   [this] {
                     // The collider is on and the drawing order untouched, so the place alone
                     // makes this row fail.
                     world.find("Heart")->transform().setPosition({-9, 0, 0});
                   },
                   true, "Heart"},
              });
}

}  // namespace
}  // namespace game::minigames_test
