// The park scenes remember where their objects were while the app runs: a visit's arrangement
// is saved into the shared record when the child leaves, and the next visit of the same scene
// puts it back before its first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/main_controller.h"
#include "tests/game/scenes/park_scene_fixture.h"

namespace game::scenes_test {
namespace {

constexpr std::string_view kLoadingLine = "Loading the VintleData...";
// Logged on each save call, even when the scene key is unknown, so its count shows that
// SaveTheState() ran and not that anything was stored.
constexpr std::string_view kSavingLine = "Saving the VintleData...";

// Plays several visits within one test. The record belongs to the fixture and each new controller
// only gets a pointer to it, so it outlives the destroyed scene and carries the arrangement to the
// next visit.
class PerSceneMemoryTest : public ParkSceneTest {
 protected:
  // The same little park on every visit: a panel with three slots, a bench with two seats, a
  // lawn, a child in slot 1 and another in slot 2, and three balls on the lawn.
  void buildVisit(const std::string& key = "3.Park") {
    // The controller has to come first, since the panel and the object lists are attached to it.
    // The order of creation below matters too: saved entries are matched by list index, here Kid
    // 0, Pal 1 and Ball0 to Ball2 at 2 to 4.
    buildController(kBackgroundWidth, key);
    // Slot positions are local to the panel at x -8, so the slots stand at world x -14, -12 and
    // -10. The drags in the tests start from these places.
    panel({-8, -4, 0}, {14, 1.6f}, {-6, -4, -2});
    auto* bench = area("Bench", {-10, 0, 0}, {4, 1}, {{-11, 0, 0}, {-9, 0, 0}});
    auto* lawn = area("Lawn", {-8, -2, 0}, {16, 2});
    for (const char* name : {"Kid", "Pal"}) {
      engine::GameObject* c = character(name, {0, 0, 0}, 1, 30, {bench, lawn});
      std::string slot = std::string(name) == "Kid" ? "Slot1" : "Slot2";
      c->transform().setParent(&world.find(slot)->transform(), false);
      for (auto* r : c->getComponentsInChildren<engine::SpriteRenderer>())
        r->setSortingLayerName("Character_Layer");
    }
    for (int i = 0; i < 3; ++i)
      prop("Ball" + std::to_string(i), {-14.0f + 2 * i, -2, 0}, 1, 20, {bench, lawn});
  }
  // Saving comes first because it reads the live objects. The step then runs a frame after the
  // destruction, before objects of the same names are built, and clearing the log makes later
  // counts cover the new visit alone. The controller pointer refers to the new controller
  // afterwards.
  void leaveAndComeBack(const std::string& key = "3.Park") {
    controller->SaveTheState();
    for (auto* r : world.roots()) world.destroy(&r->gameObject());
    world.step(kFrame);
    engine::Log::instance().clear();
    buildVisit(key);
    settle();
  }
  engine::GameObject* named(const std::string& n) { return world.find(n); }
  // Takes the entry out of the controller's list but leaves the object in the world. Empty
  // references are skipped before their name is read.
  void forgetListEntry(const std::string& name) {
    std::erase_if(controller->arrayOfObjectsToDrag,
                  [&](const auto& e) { return e && e->gameObject().name() == name; });
  }
};

TEST_F(PerSceneMemoryTest, FirstVisitKeepsTheScenesOwnArrangement) {
  buildVisit();
  settle();
  // The loading line appears even though the record is still empty.
  EXPECT_EQ(logged(kLoadingLine), 1u);
  EXPECT_EQ(parentOf(named("Kid")), "Slot1");
  EXPECT_TRUE(near(at(named("Ball1")), {-12, -2, 0}));
  EXPECT_EQ(logged("hERE"), 0u);
}

TEST_F(PerSceneMemoryTest, SeatedCharacterComesBackOnItsSeatSortedFromSeven) {
  buildVisit();
  settle();
  drag(Vec2{-12, -4}, {-9.1f, 0.1f});  // the kid from slot 1 onto the right seat
  drag(Vec2{-14, -2}, {-5, -1.5f});    // a ball across the lawn
  ASSERT_EQ(parentOf(named("Kid")), "BenchPoint1");
  ASSERT_EQ(bodyOf(named("Kid")), "boySittingBody");
  named("Kid")->transform().setLocalScale({2, 2, 1});  // changed on the seat; the restore undoes it

  leaveAndComeBack();
  engine::GameObject* kid = named("Kid");
  EXPECT_EQ(parentOf(kid), "BenchPoint1");
  EXPECT_EQ(kid->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(kid->transform().localRotation(), engine::Quat::identity());
  EXPECT_EQ(kid->transform().localScale(), Vec3::one()) << "its scale when it was made";
  // The restore numbers the renderers in hierarchy order: body 7, head 8, pose 9. The offsets they
  // were built with, 30, 32 and 31, are not kept.
  EXPECT_EQ(orders(*kid), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(layers(*kid), (std::vector<std::string>{"Default", "Default", "Default"}));
  EXPECT_EQ(bodyOf(kid), "body") << "the restore does not swap pictures";
  // The kid on the seat accounts for this one line; the pal, restored into a slot, adds none.
  EXPECT_EQ(logged("hERE"), 1u);
  EXPECT_EQ(parentOf(named("Ball0")), "");
  EXPECT_TRUE(near(at(named("Ball0")), {-5, -1.5f, 0})) << "loose at the top level, same place";
}

TEST_F(PerSceneMemoryTest, CharacterRestoredIntoAPanelSlotKeepsTheScenesSorting) {
  buildVisit();
  settle();
  drag(Vec2{-10, -4}, {-9.8f, -3.9f});  // the pal out of slot 2 and back into it
  ASSERT_EQ(layers(*named("Pal"))[0], "Character_Layer");
  ASSERT_EQ(orders(*named("Pal"))[0], 11) << "dragged: its drag order";
  leaveAndComeBack();
  engine::GameObject* pal = named("Pal");
  EXPECT_EQ(parentOf(pal), "Slot2");
  // These are the values buildVisit() gave the new pal. The drag order 11 from the earlier visit
  // is not carried over, and the restore leaves the sorting of a character in a slot alone.
  EXPECT_EQ(orders(*pal), (std::vector<int>{30, 32, 31}));
  EXPECT_EQ(layers(*pal),
            (std::vector<std::string>{"Character_Layer", "Character_Layer", "Character_Layer"}));
  EXPECT_EQ(logged("hERE"), 0u);
}

TEST_F(PerSceneMemoryTest, EntryRemovedDuringAVisitShiftsEveryLaterEntryByOne) {
  buildVisit();
  settle();
  drag(Vec2{-14, -2}, {-15, -1});
  drag(Vec2{-12, -2}, {-7, -1});
  drag(Vec2{-10, -2}, {-3, -1});
  // Ball2 moves from index 4 to 3, so the save writes four entries. On the next visit index 3 is
  // Ball1 again, which gets Ball2's place, and index 4 has no entry for Ball2.
  forgetListEntry("Ball1");  // as a used ticket leaves the list

  leaveAndComeBack();
  EXPECT_TRUE(near(at(named("Ball0")), {-15, -1, 0}));
  EXPECT_TRUE(near(at(named("Ball1")), {-3, -1, 0})) << "takes what was saved for Ball2";
  EXPECT_TRUE(near(at(named("Ball2")), {-10, -2, 0})) << "keeps the scene's placement";
}

TEST_F(PerSceneMemoryTest, EntriesPastTheEndOfTheListAreNotApplied) {
  buildVisit();
  settle();
  engine::GameObject* coin = prop("Coin", {-1, 3, 0});  // appended during the visit
  settle();
  leaveAndComeBack();
  // The coin was the sixth entry. The next visit lists five objects, so the extra entry goes
  // unused, and loading does not trim it from the record.
  EXPECT_EQ(record.arrayOfObjectPositionsForPark.size(), 6u);
  EXPECT_EQ(world.find("Coin"), nullptr);
  EXPECT_TRUE(near(at(named("Ball2")), {-10, -2, 0}));
  (void)coin;
}

TEST_F(PerSceneMemoryTest, SavingReplacesTheScenesListsAndAKeyOfNoSceneSavesNothing) {
  buildVisit();
  settle();
  controller->SaveTheState();
  controller->SaveTheState();
  EXPECT_EQ(record.arrayOfObjectPositionsForPark.size(), 5u) << "replaced, not appended";
  EXPECT_EQ(record.arrayOfObjectParentForPark,
            (std::vector<std::string>{"Slot1", "Slot2", "", "", ""}));
  EXPECT_EQ(logged(kSavingLine), 2u);

  // The scene is torn down by hand here because leaveAndComeBack() would save once more and clear
  // the log, while the count of 3 below runs across both visits.
  for (auto* r : world.roots()) world.destroy(&r->gameObject());
  world.step(kFrame);
  buildVisit("3.park");  // case matters
  settle();
  drag(Vec2{-14, -2}, {-15, -1});
  controller->SaveTheState();
  EXPECT_EQ(logged(kSavingLine), 3u) << "logged in every case";
  EXPECT_EQ(record.arrayOfObjectPositionsForPark.size(), 5u);
  // Index 2 is Ball0. Its entry would now be (-15, -1) if the unknown key had written to the park
  // lists.
  EXPECT_NE(record.arrayOfObjectPositionsForPark[2], (Vec3{-15, -1, 0}));
  leaveAndComeBack("3.park");
  EXPECT_TRUE(near(at(named("Ball0")), {-14, -2, 0})) << "nothing restored under that key";
}

TEST_F(PerSceneMemoryTest, ParentNameMatchingNothingEndsTheRestoreThere) {
  // The record is filled before the scene is built so that the first visit already has something
  // to restore. Ball2's entry at index 4 is usable by itself, but the unknown parent "Gone" at
  // index 3 stops the loop before it.
  record.arrayOfObjectPositionsForPark = {{0, 0, 0}, {0, 0, 0}, {-15, 3, 0}, {0, 0, 0}, {-1, 3, 0}};
  record.arrayOfObjectParentForPark = {"Slot1", "Slot2", "", "Gone", ""};
  buildVisit();
  settle();
  EXPECT_TRUE(near(at(named("Ball0")), {-15, 3, 0})) << "entries before it stay applied";
  EXPECT_TRUE(near(at(named("Ball1")), {-12, -2, 0}));
  EXPECT_TRUE(near(at(named("Ball2")), {-10, -2, 0})) << "later objects keep the scene's place";
}

TEST_F(PerSceneMemoryTest, ObjectsSharingAParentNameBothGoUnderTheFirstFound) {
  record.arrayOfObjectPositionsForPark = {{0, 0, 0}, {0, 0.5f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  record.arrayOfObjectParentForPark = {"Slot1", "Slot1", "Slot1", "Slot1", "Slot1"};
  buildVisit();
  // Made after the panel's own slot and before settle(), so two objects bear the name when the
  // restore looks it up.
  engine::GameObject* twin = world.createObject("Slot1");  // a second object of that name
  twin->transform().setPosition({5, 5, 0});
  settle();
  // Compares the objects themselves, because parentOf() would give "Slot1" for either of them.
  EXPECT_EQ(&named("Pal")->transform().parent()->gameObject(), world.find("Slot1"));
  EXPECT_NE(named("Pal")->transform().parent(), &twin->transform());
  EXPECT_EQ(named("Ball2")->transform().parent(), named("Pal")->transform().parent());
}

}  // namespace
}  // namespace game::scenes_test
