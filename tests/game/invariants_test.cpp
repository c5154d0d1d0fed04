/*
 * Breaks a small building scene one rule at a time and checks that checkInvariants reports the
 * rule and the object at fault. The fixture rebuilds the scene for each case, confirms that it
 * starts with no failures, applies the break, steps one frame and reads the failures back. The
 * settled flag matters throughout: with true the rules for a scene at rest apply as well, while
 * with false a drag in progress is excused. The later tests run a real drag, then show how game
 * rules and registered holders account for objects that would otherwise count as lost.
 */
#include "game/invariants.h"

#include <cmath>
#include <functional>
#include <limits>

#include "game/characters/character_bar_controller.h"
#include "game/interactables/interactable_invariants.h"
#include "game/interactables/object_generator.h"
#include "game/register_types.h"
#include "tests/game/input/drag_scene_fixture.h"

namespace game::input_test {
namespace {

using engine::Vec3;

// A small building scene: a floor, a seat with two points, a cup; the camera's pan limits are
// those of a 32-unit background.
class InvariantsTest : public DragSceneTest {
 protected:
  // The rules are registered here and the scene is made by build(), so the table test can rebuild
  // the scene for each case without registering again.
  void SetUp() override {
    DragSceneTest::SetUp();
    registerAllInvariants();
  }
  void build() {
    // The root list is copied first, so destroying objects cannot disturb the list being walked.
    for (auto* root : std::vector<engine::Transform*>(world.roots()))
      world.destroy(&root->gameObject());
    world.step(kFrame);
    // These two are static and outlive the destroyed objects. Without the reset, the "pan held"
    // and "still selected" cases would leak into the next build and fail its check for a clean
    // scene.
    CameraController::stop = false;
    ItemMover::selectedItem = nullptr;
    ground("floor", {0, -3.5f, 0}, {40, 2});
    seat = area("seat", {-6, 1, 0}, {2, 1}, {{-6.5f, 1.1f, 0}, {-5.5f, 1.1f, 0}});
    cup = item("cup", {0, -3, 0}, 0.5f, 10);
    allow(*cup, *seat);
    buildRig();
    settle();
  }
  std::vector<InvariantFailure> check(bool settled) { return checkInvariants({world, settled}); }
  static std::string describe(const std::vector<InvariantFailure>& failures) {
    std::string out;
    for (const auto& f : failures) out += "[" + f.rule + "] " + f.object + ": " + f.detail + "\n";
    return out.empty() ? "none" : out;
  }

  PlacingObjectData* seat = nullptr;
  Interactable* cup = nullptr;
};

// One row of the table. An empty object name beside a rule means the failure belongs to no object,
// as with the static pan flag.
struct BrokenCase {
  const char* what;
  std::function<void()> breakIt;  // runs inside the test, on its scene
  bool settled;
  const char* rule;  // "" when nothing should fail
  const char* object;
};

// Each rule, broken on purpose, names the rule and the object; play in progress excuses what
// only a settled scene must show.
TEST_F(InvariantsTest, EachBrokenRuleNamesItselfAndTheObject) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const BrokenCase cases[] = {
      {"depth drift",
       [this] {
         cup->transform().setPosition({0, -3, -10});
       },
       false, "every interactable is in play", "cup"},
      {"off the room",
       [this] {
         cup->transform().setPosition({40, -3, 0});
       },
       false, "every interactable is in play", "cup"},
      {"half past the edge, still in reach",
       [this] {
         cup->transform().setPosition({16.3f, -3, 0});
       },
       true, "", ""},
      {"not a number",
       [this, nan] {
         cup->transform().setPosition({nan, 0, 0});
       },
       false, "every transform is finite", "cup"},
      {"switched off for no reason", [this] { cup->gameObject().setActive(false); }, false,
       "every interactable is in play", "cup"},
      {"left in the drag layer",
       [this] { cup->getComponent<engine::SpriteRenderer>()->setSortingLayerName("Drag_Layer"); },
       true, "nothing stays in Drag_Layer at rest", "cup"},
      {"in the drag layer mid-drag",
       [this] { cup->getComponent<engine::SpriteRenderer>()->setSortingLayerName("Drag_Layer"); },
       false, "", ""},
      {"pan held", [] { CameraController::stop = true; }, true, "no stop flag stays set at rest",
       ""},
      {"mover held", [this] { cameraObject->getComponent<ItemMover>()->stop = true; }, true,
       "no stop flag stays set at rest", "Main Camera"},
      {"still selected", [this] { ItemMover::selectedItem = &cup->gameObject(); }, true,
       "no stop flag stays set at rest", "cup"},
      {"camera past its limit",
       [this] {
         cameraObject->transform().setPosition({20, 0, -10});
       },
       false, "the camera stays within its limits", "Main Camera"},
      {"a point destroyed under its area", [this] { world.destroy(seat->arrayOfPoints[1].get()); },
       false, "no component list holds a destroyed object", "seat"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    ASSERT_EQ(describe(check(true)), "none") << "before breaking it";
    c.breakIt();
    // The check comes after a full frame, so a break has to survive one round of updates to be
    // reported.
    world.step(kFrame);
    std::vector<InvariantFailure> failures = check(c.settled);
    if (*c.rule == '\0') {
      EXPECT_EQ(describe(failures), "none");
      continue;
    }
    bool named = false;
    // One matching failure is enough, so a break may trip other rules too without failing its
    // case.
    for (const auto& f : failures) named |= f.rule == c.rule && f.object == c.object;
    EXPECT_TRUE(named) << "expected [" << c.rule << "] " << c.object << ", got\n"
                       << describe(failures);
  }
}

TEST_F(InvariantsTest, AWholeDragEndsWithEveryRuleKeptAtRest) {
  build();
  down({0, -3});
  moveTo({-3, 0});
  EXPECT_EQ(describe(check(false)), "none") << "mid-drag";
  // The drop at (-5.6, 1.2) is about 0.14 from the seat's second point at (-5.5, 1.1) and about
  // 0.9 from the first, hence arrayOfPoints[1] as the parent below.
  moveTo({-5.6f, 1.2f});
  up();
  runFor(1);
  EXPECT_EQ(cup->transform().parent(), &seat->arrayOfPoints[1]->transform());
  EXPECT_EQ(describe(check(true)), "none");
}

TEST_F(InvariantsTest, GameRulesExplainWhatTheySwitchOffAndHoldersWhatTheyHold) {
  build();
  Interactable* spare = item("spare", {2, -3, 0}, 0.5f, 10);
  settle();
  auto* generator = world.createObject("dispenser")->addComponent<ObjectGenerator>();
  // The generator must list the spare before the check runs, since that listing is what accounts
  // for its being switched off.
  generator->arrayOfObjectsHolding = {&spare->gameObject()};
  spare->gameObject().setActive(false);
  world.step(kFrame);
  EXPECT_EQ(describe(check(true)), "none") << "a pool object waits switched off";

  cup->transform().setPosition({0, 30, 0});
  world.step(kFrame);
  // Shows that the height alone is a failure, so the clean result after the holder is added can be
  // credited to the holder.
  EXPECT_FALSE(check(true).empty());
  addInteractableHolder("test shelf in the sky", [](const Interactable& item) {
    return item.transform().position().y > 20;
  });
  EXPECT_EQ(describe(check(true)), "none") << "a holder vouches for it";
  // The same name is registered again with a rule that claims nothing, and the cup returns to the
  // floor, so the bar's part below does not lean on the shelf.
  addInteractableHolder("test shelf in the sky", [](const Interactable&) { return false; });
  cup->transform().setPosition({0, -3, 0});

  // The character bar stands below the room and holds what sits on it; closed (as it starts),
  // it switches off with everything on it.
  engine::GameObject* bar = world.createObject("bar");
  bar->transform().setPosition({0, -30, 0});
  cup->transform().setParent(&bar->transform());
  bar->addComponent<CharacterBarController>();
  world.step(kFrame);
  EXPECT_EQ(describe(check(false)), "none") << "on the bar, below the room";
  runFor(1);
  // An assertion, because the last check proves nothing about a closed bar unless the cup really
  // is off through its parent.
  ASSERT_FALSE(cup->gameObject().activeInHierarchy()) << "closed";
  EXPECT_EQ(describe(check(true)), "none");
}

}  // namespace
}  // namespace game::input_test
