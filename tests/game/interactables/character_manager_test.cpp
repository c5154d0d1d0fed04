/*
 * Puts characters together with dresses, hands and arms, drops them in various places and checks
 * parent, position, scale, sorting and sound afterwards. A drop is imitated by carry, which
 * records the pick-up place in the item mover's static field and moves the character, followed by
 * InteractedWith, which decides the outcome. Depending on what lies around or below, the character
 * joins an area, stands or falls on ground, or returns to the bar or its pick-up place. The world
 * is settled before the first drop, and time is run on where a fall or an animation is expected.
 * The last tests move the arms by direct calls and by clip events.
 */
#include "game/interactables/character_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/game/characters/character_scene_fixture.h"

namespace game::characters_test {
namespace {

using engine::Vec3;

constexpr std::string_view kInsideAreaLine = "Object is dragged inside an area";
constexpr std::string_view kResettingLine = "Resetting the Character Position.";

bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  return Vec3::distance(a, b) < tolerance;
}
int depthOrder(float y) {
  // Lower on the screen means a higher order: y = 0 gives 500 and y = -6 gives 500 + 600 = 1100.
  // The cast cuts toward zero, and the absolute value matters only above y = 5, where y = 7 gives
  // 200 rather than -200.
  return std::abs(500 - int(y * 100));
}

class CharacterTest : public CharacterSceneTest {
 protected:
  // As the item mover leaves a character it picked up at `pickedAt` and carried to `at`.
  void carry(CharacterManager& c, Vec3 pickedAt, Vec3 at) {
    // This static field is where a failed drop returns to, and it need not match where the
    // character was created. It has to be set before InteractedWith.
    ItemMover::previousPosition = pickedAt;
    liftIntoDragLayer(c);
    c.transform().setPosition(at);
  }
  static std::vector<bool> dressFlags(const Parts& p) {
    std::vector<bool> out;
    for (auto* d : p.dresses) out.push_back(d->activeSelf());
    return out;
  }
};

TEST_F(CharacterTest, WearsTheLastActiveDressAndChangesToTheOneAskedFor) {
  Parts mia = character("Mia", {0, 0, 0});
  mia.dresses[0]->setActive(false);
  mia.dresses[1]->setActive(true);
  // Dresses 1 and 2 are both active, and the later one wins, so the number becomes 2.
  mia.dresses[2]->setActive(true);
  Parts ben = character("Ben", {3, 0, 0}, nullptr, 3, 0);
  ben.dresses[0]->setActive(false);
  ben.manager->currentDressNumber = 1;  // none active: the number stays
  settle();
  EXPECT_EQ(mia.manager->currentDressNumber, 2);
  EXPECT_EQ(ben.manager->currentDressNumber, 1);

  // Set to something other than the requested dress, so a method that wrote the number itself
  // would be caught.
  mia.manager->currentDressNumber = 0;
  mia.manager->ChangeMyDressTo(1);
  EXPECT_EQ(dressFlags(mia), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(mia.manager->currentDressNumber, 0) << "the caller sets the number";
  // There is no dress 7. The current dress is hidden all the same, leaving none active, and the
  // request is logged.
  mia.manager->ChangeMyDressTo(7);
  EXPECT_EQ(dressFlags(mia), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(engine::Log::instance().contains("CharacterManager \"Mia\" has no dress 7"));
}

TEST_F(CharacterTest, FindsItsHandsAndBodyAreasBeforeTheFirstFrame) {
  Parts mia = character("Mia", {0, 0, 0});
  settle();
  EXPECT_EQ(mia.manager->hand(0), &mia.leftHand->gameObject());
  EXPECT_EQ(mia.manager->hand(1), &mia.rightHand->gameObject());
  ASSERT_EQ(mia.manager->arrayOfBodyParts.size(), 2u);
  EXPECT_EQ(mia.manager->arrayOfBodyParts[0].get(), mia.leftHand);
}

TEST_F(CharacterTest, PickedUpLowAndDroppedOnNothingGoesToTheNearestFreeBarPoint) {
  CharacterBarController* b = bar(3);
  characterOnPoint("Ben", 0);
  Parts mia = character("Mia", {0, -3.6f, 0});
  settle();
  // Picked at -3.6, dropped where nothing lies around or below.
  carry(*mia.manager, {0, -3.6f, 0}, {-30, 2, 0});
  mia.manager->InteractedWith();
  EXPECT_TRUE(engine::Log::instance().contains(kResettingLine));
  EXPECT_EQ(mia.manager->transform().parent(), &point(1)) << "0 is taken; 1 is the nearest free";
  EXPECT_EQ(mia.manager->transform().localPosition(), Vec3::zero());
  EXPECT_EQ(mia.manager->transform().localScale(), (Vec3{0.7f, 0.7f, 1}));
  EXPECT_EQ(layers(mia.manager->gameObject()),
            std::vector<std::string>(layers(mia.manager->gameObject()).size(), "Character_Layer"));
  // Mia now occupies point 1, so a new search has to pass over 0 and 1 and arrive at 2.
  EXPECT_EQ(b->FindTheNearestChild_WithoutParent(mia.manager->transform()), 2);
}

TEST_F(CharacterTest, PickedUpHigherAndDroppedOnNothingGoesBackAndIsDroppedThere) {
  bar(2);
  // The floor reaches from -4.9 to -2.3 in height and from -20 to 20 across. The pick-up place at
  // (-4, -3.4) is on it, and the drop at x = 30 is beyond its end.
  ground("floor", {0, -3.6f, 0}, {40, 2.6f});
  Parts mia = character("Mia", {-4, -3.4f, 0});
  settle();
  carry(*mia.manager, {-4, -3.4f, 0}, {30, 2, 0});
  mia.manager->InteractedWith();
  // Dropped again at -3.4: the floor is around it there, so it stands and sorts by depth.
  EXPECT_EQ(engine::Log::instance().count(kResettingLine), 1u);
  EXPECT_EQ(mia.manager->transform().parent(), nullptr);
  EXPECT_TRUE(near(mia.manager->transform().position(), {-4, -3.4f, 0}));
  EXPECT_EQ(mia.manager->transform().localScale(), (Vec3{0.7f, 0.7f, 1}));
  EXPECT_EQ(orders(mia.manager->gameObject())[0], depthOrder(-3.4f));
  EXPECT_EQ(layers(mia.manager->gameObject())[0], "Default");
}

TEST_F(CharacterTest, DroppedOnNothingTwiceStaysAtItsPickUpPlaceWithoutStartingAThirdDrop) {
  bar(1);
  Parts mia = character("Mia", {0, 2, 0});
  settle();
  const std::vector<int> before = orders(mia.manager->gameObject());
  // The recorded pick-up place (5, 2) differs from where Mia was created, (0, 2), so the final
  // position tells which of the two the return uses.
  carry(*mia.manager, {5, 2, 0}, {30, 2, 0});
  mia.manager->transform().setEulerAngles({0, 0, 20});
  mia.manager->InteractedWith();
  // One line for the drop at (30, 2) and one for the retry at (5, 2). The limit matters because
  // neither place offers anything, and retrying without it would go on forever.
  EXPECT_EQ(engine::Log::instance().count(kResettingLine), 2u);
  EXPECT_EQ(mia.manager->transform().parent(), nullptr);
  EXPECT_TRUE(near(mia.manager->transform().position(), {5, 2, 0}));
  EXPECT_NEAR(mia.manager->transform().eulerAngles().z, 0, 1e-3f);
  EXPECT_EQ(mia.manager->transform().localScale(), (Vec3{0.7f, 0.7f, 1}));
  EXPECT_EQ(orders(mia.manager->gameObject()), before) << "not re-sorted";
  // Nothing took the character, so no step put it back on a normal layer, unlike its scale and
  // rotation.
  EXPECT_EQ(layers(mia.manager->gameObject())[0], "Drag_Layer");
}

TEST_F(CharacterTest, DropOutcomes) {
  struct Case {
    const char* what;
    bool areaEnabled, pointless, resets, below;
    const char* parent;  // "point", "area"
  };
  const Case cases[] = {
      {"enabled area, point around", true, false, false, false, "point"},
      {"disabled but listed area still takes it", false, false, false, false, "point"},
      {"a resetting area keeps it on the point", true, false, true, false, "point"},
      {"pointless area around", true, true, false, false, "area"},
      {"point found below", true, false, false, true, "point"},
      {"pointless area below: drops to its height", false, true, false, true, "area"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::instance().clear();
    PlacingObjectData* seat = c.pointless ? area("seat", {0, -2, 0}, {2, 1})
                                          : area("seat", {0, -2, 0}, {2, 1}, {{0.3f, -1.9f, 0}});
    seat->isTouchedObjectReset = c.resets;
    seat->setEnabled(c.areaEnabled);
    seat->arrayOfObjectPlacedSounds = {sound("sit")};
    Parts mia = character("Mia", {5, 5, 0});
    mia.manager->arrayOfAreasToCollideWith.push_back(seat->getComponent<engine::Collider2D>());
    // A state that must not be entered; naming it here lets the check at the end of the case
    // notice if it is.
    mia.manager->animationToTrigger = animation("never");
    settle();
    // A hidden hand to begin with, so that finding it active afterwards shows that the drop
    // switched it on.
    mia.leftHand->gameObject().setActive(false);
    clearPlayed();
    // The seat is 1 high around y = -2, so -2.05 lies inside it, while y = 1 is well above and
    // makes the character look below itself.
    carry(*mia.manager, {5, 5, 0}, c.below ? Vec3{0.1f, 1, 0} : Vec3{0.1f, -2.05f, 0});
    // Differs from the start scale of one, to tell a restored start scale from one copied at the
    // moment of the drop.
    mia.manager->transform().setLocalScale({0.4f, 0.4f, 0.4f});
    mia.manager->InteractedWith();
    runFor(0.6f);

    engine::Transform& t = mia.manager->transform();
    if (std::string(c.parent) == "point") {
      EXPECT_EQ(t.parent(), &seat->arrayOfPoints[0]->transform());
      EXPECT_TRUE(near(t.position(), {0.3f, -1.9f, 0})) << t.position();
      EXPECT_EQ(played(), std::vector<std::string>{"sit"});
    } else {
      EXPECT_EQ(t.parent(), &seat->transform());
      // Dropped inside a pointless area, the character keeps its height of -2.05; coming from
      // above, it stops at the area's own y, -2.
      EXPECT_NEAR(t.position().y, c.below ? -2 : -2.05f, 1e-4f);
      EXPECT_TRUE(played().empty());
    }
    EXPECT_EQ(t.localScale(), Vec3::one()) << "its start scale, not what the drop found";
    EXPECT_EQ(orders(mia.manager->gameObject())[0], 40) << "the area's order at once";
    EXPECT_EQ(layers(mia.manager->gameObject())[0], "Default");
    EXPECT_EQ(mia.manager->lastInteractedWithObject.get(), &seat->gameObject());
    EXPECT_TRUE(mia.leftHand->gameObject().activeSelf()) << "hands show once it is out";
    EXPECT_NE(mia.animator->currentStateName(), "never") << "no animation for characters";
    world.destroy(&mia.manager->gameObject());
    world.destroy(&seat->gameObject());
    // Completes both destructions, so the next case can't find the old seat at the same spot.
    world.step(kFrame);
  }
}

TEST_F(CharacterTest, AreaWithAClipMakesTheCharacterPlayIt) {
  PlacingObjectData* stage = area("stage", {0, 0, 0}, {2, 1}, {{0, 0.2f, 0}});
  stage->clipToPlay = animation("wave");
  Parts mia = character("Mia", {5, 5, 0});
  mia.manager->arrayOfAreasToCollideWith.push_back(stage->getComponent<engine::Collider2D>());
  settle();
  carry(*mia.manager, {5, 5, 0}, {0, 0.1f, 0});
  mia.manager->InteractedWith();
  // The requested state is read after one frame, in which the animator can take it up.
  world.step(kFrame);
  EXPECT_EQ(mia.animator->currentStateName(), "wave");
}

TEST_F(CharacterTest, OnTheFloorItSortsInFrontOfWhatItStandsJustBelow) {
  ground("floor", {0, -1, 0}, {40, 4});
  Interactable* toyBox = item("ToyBox", {0.05f, 0.08f, 0}, 1, 600);
  toyBox->getComponent<engine::BoxCollider2D>()->setSize({0.3f, 0.3f});
  // The bonus comes from the highest part of the box: 500 + 640 = 1140, where the box's own 600
  // would have given 1100.
  engine::GameObject* lid = spritePart(toyBox->gameObject(), 640);
  (void)lid;
  Parts mia = character("Mia", {5, 5, 0});
  settle();
  carry(*mia.manager, {5, 5, 0}, {0, 0, 0});
  mia.manager->InteractedWith();
  // Depth 500 at y = 0, plus the highest order of the toy box 0.094 above it.
  EXPECT_EQ(orders(mia.manager->gameObject())[0], 1140);
  EXPECT_EQ(layers(mia.manager->gameObject())[0], "Default");
  // The whole block is shifted by one amount, so the top part remains 10 above the first one: 1140
  // + 10 = 1150.
  EXPECT_EQ(mia.manager->GetHighestSortingOrder(), 1150) << "the block keeps its spread";

  // No bonus from something lower, farther than 0.2, or of its own name.
  const struct {
    const char* what;
    Vec3 at;
    const char* name;
  } noBonus[] = {{"below it", {0.05f, -0.08f, 0}, "ToyBox"},
                 {"too far", {0.15f, 0.19f, 0}, "ToyBox"},
                 {"same name", {0.05f, 0.08f, 0}, "Mia"}};
  for (const auto& n : noBonus) {
    // Each row breaks one condition. The first is as near as before but 0.08 lower, the second is
    // about 0.24 away, and the third is in the original place but shares Mia's name.
    toyBox->transform().setPosition(n.at);
    toyBox->gameObject().setName(n.name);
    // Called directly, without another drop; the order must come back to plain 500, so a bonus
    // from an earlier sort may not pile up.
    mia.manager->ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(orders(mia.manager->gameObject())[0], 500) << n.what;
  }
}

TEST_F(CharacterTest, BaseOperationsKeepTheBaseDepthSort) {
  ground("floor", {0, -6, 0}, {40, 2});
  Interactable* toyBox = item("ToyBox", {0.05f, -3.9f, 0}, 1, 900);
  (void)toyBox;
  Parts mia = character("Mia", {5, 5, 0});
  settle();
  // Dropped in the air: it falls, and the fall's final sort is the base one, without a bonus.
  carry(*mia.manager, {5, 5, 0}, {0, 2, 0});
  mia.manager->InteractedWith();
  runFor(0.6f);
  EXPECT_NEAR(mia.manager->transform().position().y, -6, 1e-4f);
  // It comes to rest at the ground's y, -6, which gives 500 + 600 = 1100.
  EXPECT_EQ(orders(mia.manager->gameObject())[0], depthOrder(-6));
}

TEST_F(CharacterTest, WhileSomethingOnItAnimatesItOnlyChecksTheFloor) {
  ground("floor", {0, -3, 0}, {40, 2});
  PlacingObjectData* seat = area("seat", {0, 0, 0}, {2, 1}, {{0, 0.2f, 0}});
  Parts mia = character("Mia", {5, 5, 0});
  mia.manager->arrayOfAreasToCollideWith.push_back(seat->getComponent<engine::Collider2D>());
  settle();
  // The flag is cleared after settling and before the drop. The drop point is inside a listed seat
  // with a free point, so only the flag explains why the character falls to -3.
  mia.manager->isAllowToChangeAnimation = false;
  carry(*mia.manager, {5, 5, 0}, {0, 0.1f, 0});
  mia.manager->InteractedWith();
  runFor(0.6f);
  EXPECT_EQ(mia.manager->transform().parent(), nullptr) << "the seat is not even looked at";
  EXPECT_NEAR(mia.manager->transform().position().y, -3, 1e-4f);
  EXPECT_EQ(engine::Log::instance().count(kInsideAreaLine), 0u);
}

TEST_F(CharacterTest, BusyWithNothingBelowItGoesBackToItsPickUpPlace) {
  bar(1);
  Parts mia = character("Mia", {0, 0, 0});
  settle();
  // With the flag cleared and no ground anywhere, both the drop and the retry at (2, 1) fail,
  // hence two lines.
  mia.manager->isAllowToChangeAnimation = false;
  carry(*mia.manager, {2, 1, 0}, {30, 3, 0});
  mia.manager->InteractedWith();
  EXPECT_EQ(mia.manager->transform().parent(), nullptr);
  EXPECT_TRUE(near(mia.manager->transform().position(), {2, 1, 0}));
  EXPECT_EQ(engine::Log::instance().count(kResettingLine), 2u);
}

TEST_F(CharacterTest, ArmEventsMoveOneArmUntilTheAnimationResetsThem) {
  Parts mia = character("Mia", {0, 0, 0});
  settle();
  mia.manager->ChangeLeftHandSorting(1);
  // One above the highest body order: 310 + 1 = 311.
  EXPECT_EQ(mia.leftArm->sortingOrder(), 311) << "in front of parts from 300 to 310";
  mia.manager->ChangeRightHandSorting(0);
  EXPECT_EQ(mia.rightArm->sortingOrder(), 308) << "ignored until the reset";
  mia.manager->ResetMyAnimatorEventValues();
  mia.manager->ChangeRightHandSorting(0);
  // One below the lowest order: 300 - 1 = 299. The reset just before it is what lets a second arm
  // move at all.
  EXPECT_EQ(mia.rightArm->sortingOrder(), 299) << "behind the whole body";
  mia.manager->ResetMyAnimatorEventValues();
  mia.manager->ChangeLeftHandSorting(5);
  // The right arm at 299 is now the lowest, so going behind everything means 298; the bounds are
  // taken from the current orders, not from the starting ones.
  EXPECT_EQ(mia.leftArm->sortingOrder(), 298) << "anything but 1 means behind";
}

TEST_F(CharacterTest, TheWaveClipsEventsReachTheArmsThroughTheAnimator) {
  Parts mia = character("Mia", {0, 0, 0});
  engine::AnimationClip* wave =
      const_cast<engine::AnimationClip*>(mia.animator->controller->stateClip(1));
  // A looping clip could fire its events a second time and change the orders being checked.
  wave->setLooping(false);
  wave->addEvent({.time = 0.0f, .function = "ChangeLeftHandSorting", .intParameter = 1});
  // Arrives while the left arm's change at 0.0 still blocks further ones, so it is dropped. The
  // reset at 0.2 lifts the block, and the same call at 0.3 takes effect.
  wave->addEvent({.time = 0.1f, .function = "ChangeRightHandSorting", .intParameter = 0});
  wave->addEvent({.time = 0.2f, .function = "ResetMyAnimatorEventValues"});
  wave->addEvent({.time = 0.3f, .function = "ChangeRightHandSorting", .intParameter = 0});
  settle();
  mia.animator->play("wave");
  // Runs past the last event at 0.3, so all four have fired before the arms are read.
  runFor(0.5f);
  EXPECT_EQ(mia.leftArm->sortingOrder(), 311);
  EXPECT_EQ(mia.rightArm->sortingOrder(), 299) << "only the event after the reset";
}

}  // namespace
}  // namespace game::characters_test
