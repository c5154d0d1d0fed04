/*
 * Exercises one draggable object by itself, without drops or real touches. The fixture builds the
 * object, and settle() then runs the first frame, in which start-up captures state and creates the
 * loop source; what a test writes before settle() therefore counts as the object's starting setup.
 * Sounds are observed in two places: one-shots appear in played(), while loops show in the clip
 * and isPlaying() of an AudioSource. Several cases share one world, so leftovers of an earlier
 * pass stay in it.
 */
#include "game/interactables/interactable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "tests/game/interactables/interactables_fixture.h"

namespace game::interactables_test {
namespace {

using engine::Vec3;

// There is no settle() here: the values must be there as soon as item() returns. item() sets the
// position before it adds the component, so the capture sees the final placement.
TEST_F(InteractablesTest, CreationCapturesPlacementAndPutsTheObjectOnTheInteractableLayer) {
  Interactable* cup = item("cup", {1, 2, 0});
  EXPECT_EQ(cup->originalPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(cup->originalScale, Vec3::one());
  EXPECT_EQ(cup->gameObject().layer(), engine::layers::kInteractableObject);
}

// --- sorting ------------------------------------------------------------------------------

TEST_F(InteractablesTest, ReSortsAllPartsAsOneBlockIncludingInactiveOnes) {
  // The block's lowest order is the base and the other parts keep their distance from it. Moving
  // the base from 8 to 100 turns 10 into 102, 12 into 104 and the mesh's 9 into 101.
  Interactable* lamp = item("lamp", {0, 0, 0}, 1, 8);
  spritePart(lamp->gameObject(), 10);
  // The inactive part has the highest order, so a search that skipped inactive children would
  // report 10 instead of 12.
  spritePart(lamp->gameObject(), 12, /*active=*/false);
  {
    engine::World::BuildScope build(world);
    engine::GameObject* arm = world.createObject("arm", &lamp->transform());
    auto* mesh = arm->addComponent<engine::SkinnedSpriteMesh>();
    mesh->setSprite(sprite(1));
    mesh->setSortingOrder(9);
  }
  settle();
  EXPECT_EQ(lamp->GetLowesetSortingOrder(), 8);
  EXPECT_EQ(lamp->GetHighestSortingOrder(), 12);

  lamp->ChangeMySortingOrderAccordingToPlace(100, "Character_Layer");

  // orders() lists sprite renderers first and skinned meshes after them, which is why the mesh's
  // 101 comes last.
  EXPECT_EQ(orders(lamp->gameObject()), (std::vector<int>{100, 102, 104, 101}));
  for (auto* r : lamp->gameObject().getComponentsInChildren<engine::Renderer>(true)) {
    EXPECT_EQ(r->sortingLayerName(), "Character_Layer") << r->gameObject().name();
  }
  EXPECT_EQ(lamp->GetLowesetSortingOrder(), 100);
  EXPECT_EQ(lamp->GetHighestSortingOrder(), 104);
}

TEST_F(InteractablesTest, DepthSortOrdersLowerObjectsInFront) {
  struct Case {
    float y;
    int expected;
  };
  // The expected order is the distance from the upper edge at y = 5, times 100, as a whole number:
  // y = -1.234 is 6.234 below it and gives 623. The distance has no sign, so y = 6, one unit above
  // the edge, gives 100 and not -100.
  const Case cases[] = {{0, 500}, {-1.234f, 623}, {-5, 1000}, {5, 0}, {6, 100}};
  Interactable* ball = item("ball", {0, 0, 0}, 1, 3);
  spritePart(ball->gameObject(), 7);
  settle();
  for (const Case& c : cases) {
    ball->transform().setPosition({0, c.y, 0});
    ball->ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(ball->GetLowesetSortingOrder(), c.expected)
        << "half height " << kHalfHeight << ", y = " << c.y;
    // The parts start at 3 and 7, and that gap of 4 has to survive each re-sort, since the same
    // ball goes through all the cases.
    EXPECT_EQ(ball->GetHighestSortingOrder(), c.expected + 4) << "y = " << c.y;
    // Sorting by depth leaves the layer as it was, unlike sorting by place, which also writes a
    // layer name.
    EXPECT_EQ(layers(ball->gameObject()), (std::vector<std::string>{"Default", "Default"}));
  }
}

// --- reset --------------------------------------------------------------------------------

TEST_F(InteractablesTest, ResetRestoresEverythingCapturedBeforeTheFirstFrame) {
  struct Case {
    const char* name;
    bool dragAtStart;
    bool dragLater;  // a locker or the bar changes it at run time
  };
  const Case cases[] = {{"locked later", true, false}, {"unlocked later", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* shelf = world.createObject("shelf");
    shelf->transform().setPosition({3, 1, 0});
    Interactable* toy = item("toy", {4, 1, 0}, 1, 10, &shelf->transform());
    // Written after item() has returned, yet ResetMe() brings this value back, so the drag flag is
    // captured at start-up and not when the component is added.
    toy->isAllowToDrag = c.dragAtStart;
    settle();

    toy->isAllowToDrag = c.dragLater;
    liftIntoDragLayer(*toy);
    toy->transform().setPosition({-7, -2, 0});
    toy->transform().setLocalScale({0.3f, 0.3f, 0.3f});
    toy->transform().setEulerAngles({0, 0, 45});
    toy->ChangeMySortingOrderAccordingToPlace(300, "Drag_Layer");

    toy->ResetMe();

    EXPECT_EQ(toy->transform().parent(), &shelf->transform());
    // The shelf is at (3, 1) and the toy started at (4, 1) in the world, so under its old parent
    // it must be back at local (1, 0).
    EXPECT_EQ(toy->transform().localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(toy->transform().localScale(), Vec3::one());
    // Compares the angle between the two rotations with a tolerance, because turning by 45 degrees
    // and back may leave rounding errors.
    EXPECT_LT(engine::Quat::angle(toy->transform().rotation(), engine::Quat::identity()), 1e-3f);
    EXPECT_EQ(toy->isAllowToDrag, c.dragAtStart);
    EXPECT_EQ(orders(toy->gameObject()), (std::vector<int>{10}));
    EXPECT_EQ(layers(toy->gameObject()), (std::vector<std::string>{"Default"}));
  }
}

// Calls the method through its registered name, the route for callers that hold just a string. A
// name missing from the registration would leave nothing to call.
TEST_F(InteractablesTest, ResetMeIsCallableByName) {
  Interactable* toy = item("toy", {2, 2, 0});
  settle();
  toy->transform().setPosition({0, 0, 0});
  (*toy->typeInfo().method("ResetMe"))(*toy);
  EXPECT_EQ(toy->transform().position(), (Vec3{2, 2, 0}));
}

// --- sounds -------------------------------------------------------------------------------

TEST_F(InteractablesTest, PlacedSoundPrefersTheAreasThenTheObjectsOwn) {
  struct Case {
    const char* name;
    bool areaHasSounds;
    bool objectHasSounds;
    std::vector<std::string> expected;
  };
  // The order of choice is the area's list, then the object's own, then silence. The first case
  // fills both lists to show that the area's wins.
  const Case cases[] = {
      {"area's", true, true, {"area-chime"}},
      {"object's own", false, true, {"own-squeak"}},
      {"neither", false, false, {}},
  };
  for (const Case& c : cases) {
    Interactable* duck = item("duck", {0, 0, 0});
    if (c.objectHasSounds) duck->arrayOfObjectPlacedSounds = {sound("own-squeak")};
    settle();
    std::vector<engine::Ref<engine::AudioClip>> areaSounds;
    if (c.areaHasSounds) areaSounds = {sound("area-chime")};
    // Earlier cases played into the same audio records, so they are emptied to leave just this
    // case's sound.
    clearPlayed();

    duck->PlayARandomPlaceOrItemSound(areaSounds, false, nullptr);

    EXPECT_EQ(played(), c.expected) << c.name;
  }
}

TEST_F(InteractablesTest, PlacedSoundPicksEveryEntryOfTheList) {
  Interactable* duck = item("duck", {0, 0, 0});
  settle();
  std::vector<engine::Ref<engine::AudioClip>> areaSounds = {sound("a"), sound("b"), sound("c")};
  // With an even pick among three clips, the chance that a given one is missed in 200 draws is
  // (2/3)^200, about 1e-35, so the random choice does not make this test unsteady.
  for (int i = 0; i < 200; ++i) duck->PlayARandomPlaceOrItemSound(areaSounds, false, nullptr);
  const std::vector<std::string> heard = played();
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_GT(std::count(heard.begin(), heard.end(), name), 0) << name;
  }
}

TEST_F(InteractablesTest, LoopingPlacedSoundsPlayOnTheirSources) {
  Interactable* radio = item("radio", {0, 0, 0});
  // Must be set before settle(), because start-up decides from it whether the object gets a source
  // of its own.
  radio->isLoopType = true;
  radio->arrayOfObjectPlacedSounds = {sound("tune")};
  engine::GameObject* table = world.createObject("table");
  auto* tableSource = table->addComponent<engine::AudioSource>();
  settle();

  // The area loops its own sound on its own source; nothing goes through the sound service.
  radio->PlayARandomPlaceOrItemSound({sound("hum")}, true, tableSource);
  ASSERT_NE(tableSource->clip, nullptr);
  EXPECT_EQ(tableSource->clip->name(), "hum");
  EXPECT_TRUE(tableSource->isPlaying());
  // The radio has a tune and a source too, but stays silent while the area supplies the sound.
  EXPECT_FALSE(radio->myAudioSource->isPlaying());

  // An area without sounds lets a looping object loop its own.
  radio->PlayARandomPlaceOrItemSound({}, false, nullptr);
  ASSERT_NE(radio->myAudioSource->clip, nullptr);
  EXPECT_EQ(radio->myAudioSource->clip->name(), "tune");
  EXPECT_TRUE(radio->myAudioSource->isPlaying());
  // Covers both calls above: a loop must not leave a one-shot record as well.
  EXPECT_TRUE(played().empty());
}

TEST_F(InteractablesTest, LoopTypeObjectGetsItsOwnQuietLoopingSourceBeforeTheFirstFrame) {
  Interactable* radio = item("radio", {0, 0, 0});
  radio->isLoopType = true;
  radio->ClipVolume = 0.3f;
  radio->arrayOfObjectPlacedSounds = {sound("tune")};
  Interactable* cup = item("cup", {3, 0, 0});
  // Still empty after creation; the source is added during the first frame, when the fields
  // written above have their final values.
  EXPECT_FALSE(radio->myAudioSource);
  settle();

  ASSERT_TRUE(radio->myAudioSource);
  EXPECT_EQ(&radio->myAudioSource->gameObject(), &radio->gameObject());
  EXPECT_TRUE(radio->myAudioSource->loop);
  EXPECT_FALSE(radio->myAudioSource->playOnAwake);
  EXPECT_FLOAT_EQ(radio->myAudioSource->volume, 0.3f);
  EXPECT_FALSE(radio->myAudioSource->isPlaying());
  EXPECT_FALSE(cup->myAudioSource);
  // Looks at the object itself, so a source that was added but not stored in myAudioSource would
  // be noticed too.
  EXPECT_EQ(cup->gameObject().getComponent<engine::AudioSource>(), nullptr);

  radio->PlayLoopSound();
  EXPECT_TRUE(radio->myAudioSource->isPlaying());
  // Picking the object up stops its loop.
  radio->StopLoopSound();
  EXPECT_FALSE(radio->myAudioSource->isPlaying());
  // Stopping also lets go of the clip, so PlayLoopSound() has to assign one again before the next
  // loop.
  EXPECT_EQ(radio->myAudioSource->clip, nullptr);
  cup->StopLoopSound();  // no source: nothing to stop
  // Nothing is asserted for the cup: both calls just have to return without a source to work on.
  cup->PlayLoopSound();
}

// --- events -------------------------------------------------------------------------------

TEST_F(InteractablesTest, StartAndEndActionRaiseTheTouchEvents) {
  Interactable* toy = item("toy", {0, 0, 0});
  settle();
  toy->StartAction();  // no subscribers: nothing happens
  std::vector<std::string> seen;
  // The handlers hold `seen` by reference, so the events must not be raised after this test's body
  // ends.
  toy->OnTouchDown.add(this, [&] { seen.push_back("down"); });
  toy->OnTouchEnded.add(this, [&] { seen.push_back("ended"); });
  (*toy->typeInfo().method("StartAction"))(*toy);
  (*toy->typeInfo().method("EndAction"))(*toy);
  // One entry per call, in call order: StartAction raises only the first event and EndAction only
  // the second. The StartAction before the handlers were added leaves no trace.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "ended"}));
}

}  // namespace
}  // namespace game::interactables_test
