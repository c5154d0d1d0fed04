/*
 * Breaks a small park in one way at a time and checks that the scene invariants report exactly the
 * expected rule and object, or nothing. A table holds the cases; for each one the park is rebuilt,
 * the change is made, and the failures are filtered down to the scene rules before they are
 * compared. The settled flag matters, since some rules apply only once play has come to rest.
 */
#include "game/scenes/scene_invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/invariants.h"
#include "tests/game/scenes/park_scene_fixture.h"

namespace game::scenes_test {
namespace {

// A little park: a panel with two slots (one holding Sam), a bench with a seat (holding Ava),
// a lawn with Noah standing on it, and a ball.
class SceneInvariantsTest : public ParkSceneTest {
 protected:
  void build() {
    // Runs once per case, so it first removes the park left by the previous one. It walks a copy
    // of the root list, which destroying objects cannot change underneath the loop.
    for (auto* root : std::vector<engine::Transform*>(world.roots()))
      world.destroy(&root->gameObject());
    world.step(kFrame);
    buildController();
    panel({-8, -4, 0}, {14, 1.6f}, {-6, -4});
    auto* bench = area("Bench", {-10, 0, 0}, {4, 1}, {{-10, 0.2f, 0}});
    auto* lawn = area("Lawn", {-8, -2, 0}, {16, 2});
    sam = character("Sam", {0, 0, 0}, 0, 20, {bench, lawn});
    sam->transform().setParent(&world.find("Slot1")->transform(), false);
    ava = character("Ava", {0, 0, 0}, 1, 20, {bench, lawn});
    ava->transform().setParent(&world.find("BenchPoint0")->transform(), false);
    noah = character("Noah", {-5, -2, 0}, 2, 20, {bench, lawn});
    ball = prop("Ball", {-3, -2, 0}, 1, 20, {lawn});
    settle();
  }
  std::vector<InvariantFailure> check(bool settled) { return checkInvariants({world, settled}); }
  static std::string describe(const std::vector<InvariantFailure>& failures) {
    std::string out;
    for (const auto& f : failures) out += "[" + f.rule + "] " + f.object + ": " + f.detail + "\n";
    return out.empty() ? "none" : out;
  }

  engine::GameObject* sam = nullptr;
  engine::GameObject* ava = nullptr;
  engine::GameObject* noah = nullptr;
  engine::GameObject* ball = nullptr;
};

// One row of the table: breakIt changes a freshly built park, and settled is passed on to the
// check.
struct BrokenCase {
  const char* what;
  std::function<void()> breakIt;
  bool settled;
  const char* rule;  // "" when nothing should fail
  const char* object;
};

TEST_F(SceneInvariantsTest, EachBrokenRuleNamesItselfAndTheObject) {
  registerSceneInvariants();
  const char* placed = "every character is in a panel slot, on a seat or on the ground";
  // The table is made before the first build(), when the object pointers are still null. The
  // lambdas therefore capture this and read the pointers only when they run, after each rebuild
  // has set them.
  const BrokenCase cases[] = {
      {"as built: slot, seat and ground", [] {}, true, "", ""},
      {"left in the air",
       [this] {
         noah->transform().setPosition({-5, 3, 0});
       },
       true, placed, "Noah"},
      {"in the air while play goes on",
       [this] {
         noah->transform().setPosition({-5, 3, 0});
       },
       false, "", ""},
      {"just above the lawn, where the drop's probe still meets it",
       [this] {
         // The lawn's outline ends at y -1, so Noah's centre is 0.2 above it, against 4 above in
         // the failing case.
         noah->transform().setPosition({-5, -0.8f, 0});
       },
       true, "", ""},
      {"on the panel but in no slot",
       [this] { noah->transform().setParent(&world.find("CharacterPanel")->transform()); }, true,
       placed, "CharacterPanel/Noah"},
      {"a prop in the air is not a character",
       [this] {
         ball->transform().setPosition({-3, 3, 0});
       },
       true, "", ""},
      {"destroyed but still listed",
       [this] {
         // The ball is destroyed without being taken out of the controller's list, which is the
         // state this rule reports even while play goes on.
         world.destroy(ball);
         world.step(kFrame);
       },
       false, "the scene controller's lists hold no destroyed object", "Main Camera"},
      {"still held at rest", [this] { controller->selectedItem = ball; }, true,
       "the scene controller holds nothing at rest", "Main Camera"},
      {"camera past the right end",
       [this] {
         // The camera may range over x -8 to 8, so this is half a unit too far.
         cameraObject->transform().setPosition({8.5f, 0, -10});
       },
       false, "the scene controller's camera stays within the background", "Main Camera"},
      {"camera lifted",
       [this] {
         // The view is 10 units high, as is the background, so there is no room to move
         // vertically.
         cameraObject->transform().setPosition({0, 1, -10});
       },
       false, "the scene controller's camera stays within the background", "Main Camera"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    c.breakIt();
    std::vector<InvariantFailure> failures;
    for (const auto& f : check(c.settled)) {
      // Failures of other rules are dropped, so they cannot upset the count of one below.
      if (f.rule.starts_with("the scene controller") || f.rule == placed) failures.push_back(f);
    }
    if (std::string(c.rule).empty()) {
      EXPECT_TRUE(failures.empty()) << describe(failures);
      continue;
    }
    // Guards the access to failures[0]. A wrong count ends the whole test, and the remaining cases
    // do not run.
    ASSERT_EQ(failures.size(), 1u) << describe(failures);
    EXPECT_EQ(failures[0].rule, c.rule);
    EXPECT_EQ(failures[0].object, c.object);
  }
}

}  // namespace
}  // namespace game::scenes_test
