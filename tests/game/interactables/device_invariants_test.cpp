/*
 * Runs the registered invariant checks against a scene with two lockers and a dispenser. One test
 * breaks the scene in a single way per case and expects the matching rule to name the object at
 * fault; the other plays with the devices and expects no failure after any frame. Both start from
 * build(), which empties the world and makes the scene afresh, and both read results through
 * failures(), whose `settled` argument asks for the stricter check that holds only when nothing is
 * moving.
 */
#include "game/interactables/device_invariants.h"

#include <functional>

#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "game/invariants.h"
#include "game/register_types.h"
#include "tests/game/interactables/device_scene_fixture.h"

namespace game::interactables_test {
namespace {

// A swinging wardrobe with a shelf of two points (a sock on the first), a drawer whose pointless
// shelf holds a scarf, and a dispenser with a pool of two.
class DeviceInvariantsTest : public DeviceSceneTest {
 protected:
  void SetUp() override {
    DeviceSceneTest::SetUp();
    registerAllInvariants();
  }
  // Can be called again and again in one test: it clears the old scene first, and the fixture's
  // pointers then refer to the new objects. Pointers kept from an earlier build are dead.
  void build() {
    // Walks a copy of the root list, so that destroying objects cannot disturb the loop.
    for (auto* root : std::vector<engine::Transform*>(world.roots()))
      world.destroy(&root->gameObject());
    world.step(kFrame);
    // These are static and outlive the destroyed scene, so a value left by the last case would
    // carry over into this one.
    CameraController::stop = false;
    ItemMover::selectedItem = nullptr;
    buildRig();
    ground("floor", {0, -3.5f, 0}, {40, 1});
    shelf = area("shelf", {-4, 0, 0}, {2, 1}, {{-4.5f, 0.2f, 0}, {-3.5f, 0.2f, 0}});
    sock = item("sock", {-4.5f, 0.2f, 0}, 0.6f, 40, &shelf->arrayOfPoints[0]->transform());
    drawerShelf = area("drawerShelf", {4, 0, 0}, {2, 1});
    scarf = item("scarf", {4, 0, 0}, 0.6f, 40, &drawerShelf->transform());
    allow(*sock, *shelf);
    allow(*scarf, *drawerShelf);
    Interactable* a = item("pear", {0, 3, 0}, 0.6f, 10);
    Interactable* b = item("plum", {0, 3, 0}, 0.6f, 10);
    engine::World::BuildScope build(world);
    wardrobe = device("wardrobe", {-4, 0, 0}, {2, 3}, 50)->addComponent<LockerObject>();
    wardrobe->isWorkingIndependently = false;
    wardrobe->rotationAngleY = 120;
    // The shelf is not a child of the wardrobe; this collider list is what ties the two together.
    // The drawer is linked to its own shelf in the same way.
    wardrobe->arrayOfAreaUnderConsidration = {shelf->getComponent<engine::Collider2D>()};
    drawer = world.createObject("drawer")->addComponent<LockerObject>();
    drawer->isWorkingIndependently = false;
    drawer->isAngleBased = false;
    drawer->isToHideAlsoWhenClosed = true;
    drawer->arrayOfAreaUnderConsidration = {drawerShelf->getComponent<engine::Collider2D>()};
    generator = device("dispenser", {0, -1, 0})->addComponent<ObjectGenerator>();
    generator->arrayOfObjectsHolding = {&a->gameObject(), &b->gameObject()};
    generator->isObjectToHideAutoAtStart = true;
  }
  // Gives the devices another 1.5 seconds after the scene has settled, so that the strict check
  // before each break finds nothing in motion.
  void settleAll() {
    settle();
    runFor(1.5f);
  }
  // Puts each failure on a line as "[rule] object: detail". A scene without failures gives "none"
  // rather than an empty string, which reads better when a comparison fails.
  std::string failures(bool settled) {
    std::string out;
    for (const auto& f : checkInvariants({world, settled})) {
      out += "[" + f.rule + "] " + f.object + ": " + f.detail + "\n";
    }
    return out.empty() ? "none" : out;
  }

  PlacingObjectData* shelf = nullptr;
  PlacingObjectData* drawerShelf = nullptr;
  Interactable* sock = nullptr;
  Interactable* scarf = nullptr;
  LockerObject* wardrobe = nullptr;
  LockerObject* drawer = nullptr;
  ObjectGenerator* generator = nullptr;
};

// These texts are searched for in the report, so they must match the names of the registered rules
// letter for letter.
constexpr const char* kShut = "nothing shut in a closed locker can be taken out or dropped in";
constexpr const char* kOpen = "an open locker gives up all it holds";
constexpr const char* kPool = "a generator's pool holds only live interactables";

TEST_F(DeviceInvariantsTest, EachBrokenRuleNamesItselfAndWhatBrokeIt) {
  struct Case {
    const char* what;
    // The lambdas capture `this` and read the fixture's fields when called, so they act on the
    // scene that build() has just made, not on the one from when the table was written.
    std::function<void()> breakIt;
    bool settled;
    const char* rule;  // "" when nothing should fail
    const char* object;
    // Most breaks show after a frame (a destroy is deferred); a closed locker mends its own
    // contents by the end of a frame, so that break is checked at once.
    bool checkAtOnce = false;
  };
  const Case cases[] = {
      {"a sock made draggable in the closed wardrobe", [this] { sock->isAllowToDrag = true; },
       false, kShut, "shelf/shelf/point0/sock", true},
      {"a closed wardrobe's shelf taking drops",
       [this] { shelf->getComponent<engine::Collider2D>()->setEnabled(true); }, false, kShut,
       "shelf"},
      {"a scarf stuck in the open drawer",
       [this] {
         drawer->CurrentState(lockerState::open);
         scarf->isAllowToDrag = false;
       },
       true, kOpen, "drawerShelf/scarf"},
      {"the same while play goes on",
       [this] {
         // The same break as in the case before, but checked as unsettled: contents that are still
         // locked in an open drawer count as a failure only once things have come to rest.
         drawer->CurrentState(lockerState::open);
         scarf->isAllowToDrag = false;
       },
       false, "", ""},
      {"the wardrobe still swinging open", [this] { wardrobe->CurrentState(lockerState::open); },
       true, "", ""},
      {"a pool object destroyed",
       [this] { world.destroy(generator->arrayOfObjectsHolding[1].get()); }, false, kPool,
       "dispenser"},
      {"a pool object that is not interactable",
       [this] { generator->arrayOfObjectsHolding[0] = world.createObject("rock"); }, false, kPool,
       "dispenser"},
      {"a pool index below zero", [this] { generator->currentIndexToActive = -1; }, false, kPool,
       "dispenser"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    settleAll();
    // Proves that the scene was sound beforehand, so a failure found later comes from the break.
    ASSERT_EQ(failures(true), "none") << "before breaking it";
    c.breakIt();
    if (!c.checkAtOnce) world.step(kFrame);
    const std::string seen = failures(c.settled);
    if (*c.rule == '\0') {
      EXPECT_EQ(seen, "none");
    } else {
      // Looks for the start of one line, up to the colon after the object. The detail text may
      // change freely, and other failures in the report do not matter.
      EXPECT_NE(seen.find(std::string("[") + c.rule + "] " + c.object + ":"), std::string::npos)
          << "expected [" << c.rule << "] " << c.object << ", got\n"
          << seen;
    }
  }
}

TEST_F(DeviceInvariantsTest, PlayingWithTheLockersAndTheDispenserKeepsEveryRuleEveryFrame) {
  build();
  settle();
  // A failed ASSERT inside this lambda returns from the lambda only; the test body goes on with
  // its next step.
  auto frames = [&](float seconds, bool settledAtTheEnd) {
    for (float t = 0; t < seconds; t += kFrame) {
      world.step(kFrame);
      ASSERT_EQ(failures(false), "none");
    }
    if (settledAtTheEnd) {
      ASSERT_EQ(failures(true), "none");
    }
  };
  frames(1.2f, true);
  wardrobe->CurrentState(lockerState::open);
  drawer->CurrentState(lockerState::open);
  frames(1.2f, true);
  drag({-4.5f, 0.2f}, {-1, -3.2f});  // the sock out onto the floor
  frames(0.5f, true);
  ASSERT_EQ(sock->transform().parent(), nullptr);
  drag({-1, -3.2f}, {-3.5f, 0.2f});  // and back onto the free point
  wardrobe->CurrentState(lockerState::close);
  // Half a second is too short for the swing to finish, so the strict check is left out here.
  frames(0.5f, false);
  wardrobe->CurrentState(lockerState::open);  // changed its mind mid-swing
  frames(1.2f, true);
  // Three taps on a pool of two, so the dispenser is also asked for more than its pool holds.
  for (int i = 0; i < 3; ++i) {
    tap({0, -1});
    frames(1, true);
  }
  wardrobe->CurrentState(lockerState::close);
  drawer->CurrentState(lockerState::close);
  frames(1.2f, true);
  // The sock began on point 0; being on point 1 shows that the second drag placed it and that
  // shutting the wardrobe left it there.
  EXPECT_EQ(sock->transform().parent(), &shelf->arrayOfPoints[1]->transform());
}

}  // namespace
}  // namespace game::interactables_test
