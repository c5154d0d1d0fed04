/*
 * Takes lockers through opening and closing and checks who can reach the contents at each moment.
 * A swinging door needs about a second to turn: it locks when closing starts but unlocks when
 * opening has ended, so the tests advance time between steps. A picture locker swaps its two
 * pictures and its locks at once. Access is judged by the item's drag flag, by the shelf's
 * collider and by real drags. Start-up itself runs a closing transition, which the sound counts
 * include.
 */
#include "game/interactables/locker_object.h"

#include "engine/tween/tweens.h"
#include "tests/game/interactables/device_scene_fixture.h"

namespace game::interactables_test {
namespace {

using engine::Vec2;
using engine::Vec3;

enum class Kind { Swinging, Picture };

// A locker with one shelf inside. The shelf has two points; `inside` sits on the first.
struct LockerRig {
  LockerObject* locker = nullptr;
  PlacingObjectData* shelf = nullptr;
  Interactable* inside = nullptr;
  // Both pictures stay null for a swinging locker, so they may be read only for Kind::Picture.
  engine::GameObject* openPicture = nullptr;
  engine::GameObject* closedPicture = nullptr;

  // Reads the position at the time of the call, so it follows the thing after it has been moved or
  // reset.
  Vec2 insideAt() const {
    Vec3 p = inside->transform().position();
    return {p.x, p.y};
  }
  // The collider's enabled flag stands for the shelf's readiness: a closed locker switches it off,
  // and a drop then passes the shelf by.
  bool shelfTakesDrops() const { return shelf->getComponent<engine::Collider2D>()->enabled(); }
};

class LockerObjectTest : public DeviceSceneTest {
 protected:
  static constexpr float kOpenAngle = 135;
  // The centre of the floor's collider, which is 1 unit high and so spans y from -4 to -3. A
  // fallen object is expected to end with its own position at this height.
  static constexpr float kFloorY = -3.5f;

  void SetUp() override {
    DeviceSceneTest::SetUp();
    // The rig first, as in the game's scenes, whose camera object comes first: the item mover
    // hears a touch before any locker does.
    buildRig();
    ground("floor", {0, kFloorY, 0}, {40, 1});
  }

  // Swinging: the locker is the door itself, 2 x 3 units at x, drawn over the shelf. Picture: a
  // closed picture of that size at x and an open one 1 unit wide beside it, at x + 1.6.
  LockerRig locker(const std::string& name, float x, Kind kind, bool independent = true,
                   bool hide = false) {
    LockerRig rig;
    // The two points lie half a unit to each side of the centre. The thing takes the first, which
    // leaves the one at x + 0.5 free for other objects.
    rig.shelf = area(name + "Shelf", {x, 0, 0}, {2, 1}, {{x - 0.5f, 0.2f, 0}, {x + 0.5f, 0.2f, 0}});
    rig.inside = item(name + "Thing", {x - 0.5f, 0.2f, 0}, 0.6f, 40,
                      &rig.shelf->arrayOfPoints[0]->transform());
    allow(*rig.inside, *rig.shelf);
    // Set up in one go, as a scene file would be, before anything wakes.
    engine::World::BuildScope build(world);
    engine::GameObject* holder = nullptr;
    if (kind == Kind::Swinging) {
      holder = device(name, {x, 0, 0}, {2, 3}, 50);
      rig.locker = holder->addComponent<LockerObject>();
      rig.locker->rotationAngleY = kOpenAngle;
    } else {
      rig.closedPicture = device(name + "Closed", {x, 0, 0}, {2, 3}, 50);
      rig.openPicture = device(name + "Open", {x + 1.6f, 0, 0}, {1, 3}, 50);
      // The locker gets an object of its own because the pictures are switched off in turn, and it
      // must stay active whichever of them is showing.
      holder = world.createObject(name);
      rig.locker = holder->addComponent<LockerObject>();
      // The swinging branch leaves this flag at its default; here it has to be turned off for the
      // pictures to be used.
      rig.locker->isAngleBased = false;
      rig.locker->OpenStateImage = rig.openPicture;
      rig.locker->CloseStateImage = rig.closedPicture;
    }
    rig.locker->arrayOfAreaUnderConsidration = {rig.shelf->getComponent<engine::Collider2D>()};
    rig.locker->isWorkingIndependently = independent;
    rig.locker->isToHideAlsoWhenClosed = hide;
    rig.locker->openingSound = sound(name + "-open");
    rig.locker->closingSound = sound(name + "-close");
    return rig;
  }

  float doorAngle(const LockerRig& rig) { return rig.locker->transform().localEulerAngles().y; }
  bool picksUp(Vec2 at) {
    down(at);
    // Has to be read while the touch is held. The release and the short run afterwards keep this
    // probe from leaving an open touch to the next step.
    bool picked = ItemMover::selectedItem.get() != nullptr;
    up();
    runFor(0.1f);
    return picked;
  }
  // Drags the thing inside onto the floor and tells whether it left the shelf.
  bool dragsOut(LockerRig& rig) {
    drag(rig.insideAt(), {rig.insideAt().x, kFloorY + 0.2f});
    // A refused drag leaves the thing under its point, while a successful one ends on the floor
    // without a parent.
    return rig.inside->transform().parent() == nullptr;
  }
};

TEST_F(LockerObjectTest, EveryLockerStartsClosedWithItsSoundOnceAndItsContentsLocked) {
  struct Case {
    const char* name;
    Kind kind;
    bool hide;
    bool independent;
  };
  // Mixes both kinds with and without hiding, plus one locker that takes no touches, to show that
  // the start-up closing depends on none of these.
  const Case cases[] = {
      {"door", Kind::Swinging, false, true},
      {"fridge", Kind::Picture, true, true},
      {"chest", Kind::Picture, false, true},
      {"cabinet", Kind::Swinging, true, false},
  };
  std::vector<LockerRig> rigs;
  float x = -12;
  for (const Case& c : cases) {
    rigs.push_back(locker(c.name, x, c.kind, c.independent, c.hide));
    // The widest rig reaches from 1 unit left of its x to 2.1 right of it, so a step of 6 keeps
    // neighbours apart.
    x += 6;
  }
  settle();
  runFor(1.5f);  // the swinging ones close (a swing to where they are) for a second

  for (size_t i = 0; i < rigs.size(); ++i) {
    const Case& c = cases[i];
    const LockerRig& rig = rigs[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rig.locker->CurrentState(), lockerState::close);
    EXPECT_EQ(times(std::string(c.name) + "-close"), 1u);
    EXPECT_EQ(times(std::string(c.name) + "-open"), 0u);
    EXPECT_FALSE(rig.inside->isAllowToDrag);
    EXPECT_FALSE(rig.shelfTakesDrops());
    EXPECT_EQ(rig.shelf->gameObject().activeSelf(), !c.hide);
    // The thing is never switched off itself; it disappears because its parent shelf does, hence
    // the check on the hierarchy.
    EXPECT_EQ(rig.inside->gameObject().activeInHierarchy(), !c.hide);
    if (c.kind == Kind::Picture) {
      EXPECT_TRUE(rig.closedPicture->activeSelf());
      EXPECT_FALSE(rig.openPicture->activeSelf());
    } else {
      EXPECT_NEAR(doorAngle(rig), 0, 1e-3);
    }
  }
}

TEST_F(LockerObjectTest, DraggingOutOfASwingingLockerFailsDuringItsSwingAndWorksAfter) {
  LockerRig rig = locker("wardrobe", 0, Kind::Swinging, false);
  settle();
  // Lets the closing swing from start-up finish, so that the angles below belong to the opening
  // alone.
  runFor(1.1f);

  rig.locker->CurrentState(lockerState::open);
  EXPECT_EQ(rig.locker->CurrentState(), lockerState::open) << "set when the swing starts";
  runFor(0.5f);
  // Halfway through, the door must be clearly off both ends, which tells a real swing from a jump.
  EXPECT_GT(doorAngle(rig), 10);
  EXPECT_LT(doorAngle(rig), kOpenAngle - 10);
  EXPECT_FALSE(picksUp(rig.insideAt())) << "still locked while the door swings";
  EXPECT_FALSE(rig.shelfTakesDrops());

  // With the half second above and the 0.1 inside picksUp(), this comes to 1.2 seconds, past the
  // end of the swing.
  runFor(0.6f);
  EXPECT_NEAR(doorAngle(rig), kOpenAngle, 1e-3);
  EXPECT_TRUE(rig.shelfTakesDrops());
  EXPECT_TRUE(dragsOut(rig));
  // Being carried must not leave the object at another depth.
  EXPECT_NEAR(rig.inside->transform().position().z, 0, 1e-4);
}

TEST_F(LockerObjectTest, ClosingLocksTheContentsAtOnceWhileTheDoorStillMoves) {
  LockerRig rig = locker("wardrobe", 0, Kind::Swinging, false);
  settle();
  // Written while the closing swing from start-up still runs, so the new swing has to replace the
  // old one.
  rig.locker->CurrentState(lockerState::open);
  runFor(1.2f);
  // Makes sure the contents were unlocked first; otherwise the checks after closing would pass
  // without proving anything.
  ASSERT_TRUE(rig.inside->isAllowToDrag);

  rig.locker->CurrentState(lockerState::close);
  // No frame runs between the write and this check, so the locking has to happen inside the
  // setter.
  EXPECT_FALSE(rig.inside->isAllowToDrag);
  EXPECT_FALSE(rig.shelfTakesDrops());
  runFor(0.3f);
  EXPECT_GT(doorAngle(rig), 10) << "the door is still on its way";
  EXPECT_FALSE(picksUp(rig.insideAt()));
  runFor(1);
  EXPECT_NEAR(doorAngle(rig), 0, 1e-3);
  EXPECT_FALSE(rig.inside->isAllowToDrag);
  // Locking leaves the thing where it hangs; closing changes its flag and not its parent.
  EXPECT_EQ(rig.inside->transform().parent(), &rig.shelf->arrayOfPoints[0]->transform());
}

TEST_F(LockerObjectTest, ClosingDuringTheOpeningSwingLeavesTheContentsLocked) {
  LockerRig rig = locker("wardrobe", 0, Kind::Swinging, false);
  settle();
  rig.locker->CurrentState(lockerState::open);
  runFor(0.5f);
  // Unlocking hangs on the end of the opening swing. If that end still came after this write, it
  // would unlock a locker that is already closed.
  rig.locker->CurrentState(lockerState::close);
  runFor(2);  // well past where the opening swing would have ended and unlocked
  EXPECT_EQ(rig.locker->CurrentState(), lockerState::close);
  EXPECT_NEAR(doorAngle(rig), 0, 1e-3);
  EXPECT_FALSE(rig.inside->isAllowToDrag);
  EXPECT_FALSE(rig.shelfTakesDrops());
}

TEST_F(LockerObjectTest, AnObjectResetBackIntoAClosedLockerIsShutInWithinTheFrame) {
  LockerRig rig = locker("wardrobe", 0, Kind::Swinging, false);
  settle();
  rig.locker->CurrentState(lockerState::open);
  runFor(1.1f);
  ASSERT_TRUE(dragsOut(rig));
  // The shelf is empty when this closing runs, so its locking cannot reach the thing that returns
  // on the next line.
  rig.locker->CurrentState(lockerState::close);
  rig.inside->ResetMe();  // back to where it started, with the drag flag it started with
  ASSERT_EQ(rig.inside->transform().parent(), &rig.shelf->arrayOfPoints[0]->transform());
  // ResetMe() gives back the old drag flag, so the closed locker has to look at its contents again
  // after the transition, and one frame must be enough for that.
  world.step(kFrame);
  EXPECT_FALSE(rig.inside->isAllowToDrag);
  runFor(1.1f);
  EXPECT_FALSE(picksUp(rig.insideAt()));
  rig.locker->CurrentState(lockerState::open);
  runFor(1.1f);
  EXPECT_TRUE(rig.inside->isAllowToDrag) << "and given up again when the door opens";
}

TEST_F(LockerObjectTest, ASwingingLockerListeningOnItsOwnTogglesOnEveryTouchAndHoldsThePan) {
  LockerRig rig = locker("wardrobe", 0, Kind::Swinging);
  settle();
  runFor(1.1f);
  const float cameraX = cameraObject->transform().position().x;

  // A pan on the far side of the room: the locker takes the touch and the camera stays.
  down({6, 3});
  // The touch at (6, 3) is far from the door, which spans x from -1 to 1: a swinging locker of
  // this kind reacts to a touch anywhere.
  EXPECT_TRUE(CameraController::stop);
  EXPECT_EQ(rig.locker->CurrentState(), lockerState::open);
  moveTo({2, 3});
  moveTo({-2, 3});
  EXPECT_FLOAT_EQ(cameraObject->transform().position().x, cameraX);
  up();
  EXPECT_FALSE(CameraController::stop) << "released on the touch's end";
  EXPECT_EQ(times("wardrobe-open"), 1u);

  // A second touch during the swing changes nothing but still holds the pan until it ends.
  runFor(0.3f);
  // The swing started 0.3 seconds ago and is still running, so this touch is taken but must not
  // turn the door back.
  down({6, 3});
  EXPECT_TRUE(CameraController::stop);
  moveTo({2, 3});
  EXPECT_FLOAT_EQ(cameraObject->transform().position().x, cameraX);
  up();
  EXPECT_EQ(rig.locker->CurrentState(), lockerState::open);
  EXPECT_EQ(times("wardrobe-open"), 1u);
  EXPECT_EQ(times("wardrobe-close"), 1u) << "only the one at the start";

  // Together with the 0.3 seconds above this passes the end of the swing, after which a touch
  // toggles again.
  runFor(1);
  tap({6, 3});
  EXPECT_EQ(rig.locker->CurrentState(), lockerState::close);
  // One from start-up and one from this tap; the touch during the swing added none.
  EXPECT_EQ(times("wardrobe-close"), 2u);
  runFor(1.2f);
  EXPECT_NEAR(doorAngle(rig), 0, 1e-3);
  EXPECT_FALSE(CameraController::stop);
}

TEST_F(LockerObjectTest, APictureLockerTogglesOnlyOnATapInsideItsCurrentPicture) {
  struct Case {
    const char* what;
    bool startOpen;
    Vec2 tapAt;
    lockerState expected;
    bool holdsPan;
  };
  // The closed picture spans x from -1 to 1 and y from -1.5 to 1.5, so (0.95, 1.45) is just inside
  // it. The open one spans x from 1.1 to 2.1. The point (-0.5, 1) lies above the thing inside,
  // whose top is at 0.5, so the tap cannot land on that instead.
  const Case cases[] = {
      {"closed, on the closed picture", false, {-0.5f, 1}, lockerState::open, true},
      {"closed, near a corner of the closed picture",
       false,
       {0.95f, 1.45f},
       lockerState::open,
       true},
      {"closed, where the open picture shows when open",
       false,
       {1.6f, 0},
       lockerState::close,
       false},
      {"closed, beside it", false, {4, 0}, lockerState::close, false},
      {"open, on the open picture", true, {1.6f, 0}, lockerState::close, true},
      {"open, where the closed picture was", true, {-0.5f, 1}, lockerState::open, false},
  };
  LockerRig rig = locker("fridge", 0, Kind::Picture, true, true);
  settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets the starting state directly, so no case depends on how the one before it ended. No
    // waiting is needed, since pictures swap at once.
    rig.locker->CurrentState(c.startOpen ? lockerState::open : lockerState::close);
    down(c.tapAt);
    EXPECT_EQ(rig.locker->CurrentState(), c.expected);
    EXPECT_EQ(CameraController::stop, c.holdsPan);
    up();
    runFor(0.1f);
    EXPECT_FALSE(CameraController::stop);
    // Everything below follows from this one state: which picture shows, whether the shelf is
    // there at all (this rig hides it when closed) and whether the thing can be dragged.
    const bool open = c.expected == lockerState::open;
    EXPECT_EQ(rig.openPicture->activeSelf(), open);
    EXPECT_EQ(rig.closedPicture->activeSelf(), !open);
    EXPECT_EQ(rig.shelf->gameObject().activeSelf(), open);
    EXPECT_EQ(rig.inside->isAllowToDrag, open) << "a picture locker unlocks at once";
  }
}

TEST_F(LockerObjectTest, AClosedLockerShowingItsContentsNeitherGivesThemUpNorTakesADrop) {
  LockerRig rig = locker("chest", 0, Kind::Picture, false);
  Interactable* apple = item("apple", {5, kFloorY + 0.3f, 0}, 0.6f, 10);
  allow(*apple, *rig.shelf);
  settle();
  // The shelf's second point, which is empty because the thing inside sits on the first.
  const Vec2 freePoint{0.5f, 0.2f};

  EXPECT_TRUE(rig.inside->gameObject().activeInHierarchy()) << "seen through the glass";
  EXPECT_FALSE(picksUp(rig.insideAt()));
  drag({5, kFloorY + 0.3f}, freePoint);
  EXPECT_EQ(apple->transform().parent(), nullptr) << "fell past the closed shelf";
  EXPECT_NEAR(apple->transform().position().y, kFloorY, 1e-3);

  rig.locker->CurrentState(lockerState::open);
  // The apple fell straight down from the point, so this drag starts at x = 0.5 and no longer at x
  // = 5.
  drag({0.5f, kFloorY}, freePoint);
  EXPECT_EQ(apple->transform().parent(), &rig.shelf->arrayOfPoints[1]->transform());
  rig.locker->CurrentState(lockerState::close);
  // The apple was not there at start-up, so closing has to lock what the shelf holds at that
  // moment and not a list made earlier.
  EXPECT_FALSE(apple->isAllowToDrag) << "locked in with the rest";
  EXPECT_FALSE(rig.inside->isAllowToDrag);
}

TEST_F(LockerObjectTest, WritingTheStateItAlreadyHasRunsItsTransitionAgain) {
  LockerRig rig = locker("wardrobe", 0, Kind::Swinging, false);
  settle();
  runFor(1.1f);
  ASSERT_EQ(times("wardrobe-close"), 1u);
  // The setter does not compare old and new state: the door is already at 0, yet the write starts
  // a swing and plays the sound.
  rig.locker->CurrentState(lockerState::close);
  EXPECT_TRUE(engine::tween::isTweening(rig.locker->transform())) << "the closing swing again";
  rig.locker->CurrentState(lockerState::close);
  // One from start-up and one for each of the two writes, although the second write came during a
  // swing.
  EXPECT_EQ(times("wardrobe-close"), 3u);
  runFor(1.1f);
  EXPECT_NEAR(doorAngle(rig), 0, 1e-3);
  EXPECT_EQ(rig.locker->CurrentState(), lockerState::close);
}

TEST_F(LockerObjectTest, ALockerDrivenFromOutsideIgnoresTouches) {
  LockerRig rig = locker("cabinet", 0, Kind::Picture, false);
  settle();
  // The point is on the closed picture, where a locker that listens for itself would open.
  down({-0.5f, 1});
  EXPECT_EQ(rig.locker->CurrentState(), lockerState::close);
  EXPECT_FALSE(CameraController::stop);
  up();
  rig.locker->OpenTheLocker();
  // OpenTheLocker() unlocks and swaps the picture but leaves the stored state alone, so the two
  // disagree here. Code that needs both to change writes CurrentState(open) instead.
  EXPECT_EQ(rig.locker->CurrentState(), lockerState::close) << "the transition alone";
  EXPECT_TRUE(rig.inside->isAllowToDrag);
  EXPECT_TRUE(rig.openPicture->activeSelf());
}

TEST_F(LockerObjectTest, OnAPointlessShelfOnlyInteractableChildrenAreLocked) {
  // Built without points, so the contents have to be found among the shelf's direct children.
  PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {3, 1});
  Interactable* sock = item("sock", {-0.5f, 0, 0}, 0.5f, 40, &shelf->transform());
  engine::GameObject* label = device("label", {0.8f, 0, 0}, {0.5f, 0.3f}, 41);
  label->transform().setParent(&shelf->transform());
  LockerObject* drawer = nullptr;
  {
    engine::World::BuildScope build(world);
    drawer = world.createObject("drawer")->addComponent<LockerObject>();
    // Neither picture is assigned, so opening and closing also have to work with both of them
    // missing.
    drawer->isAngleBased = false;
    drawer->isWorkingIndependently = false;
    drawer->arrayOfAreaUnderConsidration = {shelf->getComponent<engine::Collider2D>()};
  }
  settle();

  EXPECT_FALSE(sock->isAllowToDrag);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(label->transform().parent(), &shelf->transform()) << "left where it hangs";
  drawer->CurrentState(lockerState::open);
  EXPECT_TRUE(sock->isAllowToDrag);
  // Opening and closing may change the children that carry an Interactable; the label has none and
  // keeps its collider, its parent and its visibility.
  EXPECT_TRUE(label->getComponent<engine::BoxCollider2D>()->enabled()) << "not touched";
}

}  // namespace
}  // namespace game::interactables_test
