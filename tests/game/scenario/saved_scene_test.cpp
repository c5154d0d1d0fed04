// A building scene's arrangement kept across visits: what leaving writes to the scene's file and
// what coming back puts back, as a child would see it.
#include <cmath>
#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/character_manager.h"
#include "game/interactables/interactable.h"
#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/placing_object_data.h"
#include "game/interactables/state_changer_object.h"
#include "game/interactables/switcher_object.h"
#include "tests/game/scenario/saved_scene_fixture.h"

namespace game::scenario_test {
namespace {

// The path finds the point in the scene, while parentOf gives back just the last name, so the
// tests use this for positions and compare a parent with "Point2".
constexpr const char* kTeddyPoint = "Sofa/SofaSeat/Point2";
constexpr Vec2 kLamp{-7, 0};
constexpr Vec2 kPicture{-10, 1.7f};
// A spot with no point to land on: a teddy dropped here ends with no parent, so parentOf answers
// an empty string.
constexpr Vec2 kFloorSpot{-5.5f, -3.9f};

class LivingRoomSavedTest : public SavedSceneTest {};

// Less-than is false for a NaN distance, so a position that is not a number counts as "not there"
// instead of slipping through as a match.
bool near(const Vec3& a, const Vec3& b) {
  return Vec3::distance(a, b) < 1e-3f;
}

// Three faults are planted before the scene starts, and each has its own proof: the ball's order
// goes from 3 to 900, the teddy's offset of (0.2, 0.15) shrinks to under 1e-4, and the log shows
// that no load took place.
TEST_F(LivingRoomSavedTest, FirstVisitSortsTheListedObjectsAndResolvesTheListedAreasAgain) {
  // The scene as a maker might leave it: the ball drawn out of its depth order, the teddy a
  // little beside its seat, and the sofa's seat among the areas to refresh.
  enter([&] {
    component<engine::SpriteRenderer>("Ball").setSortingOrder(3);
    object("Teddy").transform().setLocalPosition({0.2f, 0.15f, 0});
    saver().arrayOfPlacingObjectsToRefresh.push_back(
        &component<PlacingObjectData>("Sofa/SofaSeat"));
  });
  EXPECT_TRUE(logged("Saving Path Name = " + file().string()));
  EXPECT_FALSE(logged("State is Loading,...")) << "no file: a first visit";
  EXPECT_FALSE(engine::fileExists(file()));

  EXPECT_EQ(lowestOrderOf("Ball"), 900) << "y -4 on the floor, as a drop there sorts it";
  // The ball's order is already right when enter returns, but the teddy's seat is checked after
  // half a second of play.
  run(0.5f);
  EXPECT_EQ(parentOf("Teddy"), "Point2");
  EXPECT_LT(Vec3::distance(at("Teddy"), at(kTeddyPoint)), 1e-4f) << "back onto its point";
  expectNothingStuck();

  leave();
  EXPECT_TRUE(logged("State is Saving,..."));
  ASSERT_TRUE(saved()) << "leaving writes the scene's file";
  // The record's object arrays run parallel to arrayOfObjectStateToSave, one entry for each listed
  // object, which is what lets savedIndexOf pick an object's values out of them.
  EXPECT_EQ(saved()->arrayOfPositionsX.size(), saver().arrayOfObjectStateToSave.size());
}

// The two drags cover both ways a thing can be left: the teddy free on the floor, known by its
// position alone, and the ball on a point, which must come back as its parent.
TEST_F(LivingRoomSavedTest, LeavingAndComingBackPutsEveryThingWhereTheChildLeftIt) {
  drag(at2("Teddy"), kFloorSpot);
  drag(at2("Ball"), at2("Rug/Point1"));
  ASSERT_EQ(parentOf("Ball"), "Point1");
  panTo(2);
  const float camera = cameraX();
  ASSERT_NEAR(camera, 2, 0.01);

  leave();
  enter();
  EXPECT_TRUE(logged("State is Loading,..."));
  // Half a second is inside the wait before the restore, so the room must still show the scene's
  // own arrangement: the teddy on its seat and the camera at -8, not at 2.
  run(0.5f);
  EXPECT_EQ(parentOf("Teddy"), "Point2") << "nothing is put back in the first second";
  EXPECT_FLOAT_EQ(cameraX(), -8);

  waitForRestore();
  EXPECT_EQ(parentOf("Teddy"), "");
  EXPECT_NEAR(at("Teddy").x, kFloorSpot.x, 1e-4);
  EXPECT_NEAR(at("Teddy").y, kFloorSpot.y, 1e-4);
  EXPECT_FLOAT_EQ(at("Teddy").z, 0);
  // The parent is compared by address, because other places in the room have a Point1 too, such as
  // Sofa/SofaSeat/Point1, and the bare name would accept any of them.
  EXPECT_EQ(object("Ball").transform().parent(), &object("Rug/Point1").transform());
  EXPECT_LT(Vec3::distance(at("Ball"), at("Rug/Point1")), 1e-4f);
  EXPECT_FLOAT_EQ(cameraX(), camera);
  EXPECT_FLOAT_EQ(at("Main Camera").y, 0) << "only the camera's x is kept";
  EXPECT_FLOAT_EQ(at("Main Camera").z, -10);
  EXPECT_TRUE(component<Interactable>("Teddy").isAllowToDrag);
  expectNothingStuck();

  // The restored camera stands at 2, so the view goes back to the -8 it starts from before the
  // teddy is picked up again.
  panTo(-8);
  drag(at2("Teddy"), at2(kTeddyPoint));
  EXPECT_EQ(parentOf("Teddy"), "Point2") << "and it plays on as before";
}

TEST_F(LivingRoomSavedTest, AnObjectWhoseParentIsNotListedComesBackAtTheRootWhereItWas) {
  // A scene whose maker left the teddy's seat out of the list of all objects.
  auto unlistSeat = [&] {
    // Taking the entry out moves every later one down a place, and the file names objects by their
    // place in this list. The same change must therefore be made on both visits, or the saved
    // numbers would point at other objects.
    std::erase(saver().arrayOfAllObjects,
               engine::Ref<engine::Transform>(&object(kTeddyPoint).transform()));
  };
  enter(unlistSeat);
  const Vec3 onSofa = at("Teddy");
  leave();
  const MyLevelData record = *saved();
  // This index belongs to arrayOfObjectStateToSave and the arrays beside it. The structure entries
  // below count in arrayOfAllObjects instead, so the two numbers cannot be exchanged.
  const size_t k = savedIndexOf("Teddy");
  bool found = false;
  for (const serializationInfo& e : record.arrayOfStructure) {
    const auto& list = saver().arrayOfAllObjects;
    // Each entry pairs a child with its parent, both as places in arrayOfAllObjects. A negative
    // child stands for no object and must be ruled out before the cast to size_t turns it into a
    // huge index; a parent of -1 means no listed parent.
    if (e.childIndex >= 0 && list[size_t(e.childIndex)].get() == &object("Teddy").transform()) {
      EXPECT_EQ(e.parentIndex, -1);
      found = true;
    }
  }
  EXPECT_TRUE(found);
  // The stored x equals the position in the room, not the offset from the seat, so the teddy can
  // stand in the same place with no parent.
  EXPECT_FLOAT_EQ(record.arrayOfPositionsX[k], onSofa.x) << "where it stood in the room";

  enter(unlistSeat);
  waitForRestore();
  EXPECT_EQ(parentOf("Teddy"), "") << "at the root";
  EXPECT_LT(Vec3::distance(at("Teddy"), onSofa), 1e-4f);
  EXPECT_EQ(object(kTeddyPoint).transform().childCount(), 0u);
}

TEST_F(LivingRoomSavedTest, ASwitcherThatWasOnAndAChangerAtThreeAreTappedBackWithTheirSounds) {
  tap(kLamp);
  for (int i = 0; i < 3; ++i) {
    run(0.2f);
    tap(kPicture);
  }
  const std::string picture =
      component<engine::SpriteRenderer>("PictureFrame/Picture").sprite()->name();
  ASSERT_EQ(component<StateChangerObject>("PictureFrame/Picture").touchCount, 3);
  expectNothingStuck();

  leave();
  // The taps above were heard as well, so the records are emptied here; the single lamp_click
  // counted later can then come from nothing but the restore.
  world.system<engine::Audio>().clearRecords();
  enter();
  // world.find answers null for an object that is not active, so a null glow means the lamp is
  // off.
  EXPECT_EQ(world.find("FloorLamp/Glow"), nullptr) << "switchers start off";
  waitForRestore();
  EXPECT_TRUE(object("FloorLamp/Glow").activeSelf()) << "switched on again";
  EXPECT_TRUE(object("FloorLamp/LitShade").activeSelf());
  // A switcher's touchCount is a yes or no that reads false once it has been switched on and true
  // while it is off, which is why the untouched fireplace below is expected to be true.
  EXPECT_FALSE(component<SwitcherObject>("FloorLamp").touchCount);
  EXPECT_EQ(heard("lamp_click"), 1u) << "one tap, heard";
  EXPECT_EQ(component<StateChangerObject>("PictureFrame/Picture").touchCount, 3);
  EXPECT_EQ(component<engine::SpriteRenderer>("PictureFrame/Picture").sprite()->name(), picture);
  EXPECT_TRUE(component<SwitcherObject>("Fireplace").touchCount) << "left off, as it was";
  EXPECT_FALSE(CameraController::stop) << "replayed taps have no touch to hold the pan for";

  const float camera = cameraX();
  panTo(camera + 3);
  EXPECT_NEAR(cameraX(), camera + 3, 0.01) << "the first slide after coming back moves the room";
  expectNothingStuck();
}

// The raised order is what the next leaving saves, so the lift adds up: a teddy left at order n
// stands at n + 1, n + 2 and n + 3 after three visits. The cup rises by the same amount, so the
// two keep their order relative to each other.
TEST_F(LivingRoomSavedTest, EveryLoadLiftsTheSavedObjectsOneOrderAboveWhatWasSaved) {
  drag(at2("Teddy"), kFloorSpot);
  const int onTheFloor = lowestOrderOf("Teddy");
  const int sofa = lowestOrderOf("Cup");
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE(visit);
    comeBack();
    EXPECT_EQ(lowestOrderOf("Teddy"), onTheFloor + visit);
    EXPECT_EQ(lowestOrderOf("Cup"), sofa + visit);
    EXPECT_EQ(layerOf("Teddy"), "Default");
  }
}

class LivingRoomBarSavedTest : public LivingRoomSavedTest {
 protected:
  // A failed ASSERT in here ends this helper and not the test that called it, so the test would
  // run on with the fridge shut.
  void openFridge() {
    panTo(18);
    tap({18, 0});
    ASSERT_EQ(component<LockerObject>("Fridge").CurrentState(), lockerState::open);
  }
};

// Mia is the counterpart to Leo and the cheese: she has left the bar for the sofa, so she stays
// draggable in the file and after the restore, while what the bar and the fridge hold is locked
// until they are opened.
TEST_F(LivingRoomBarSavedTest, WhatTheOpenBarAndAnOpenLockerHoldIsStoredUndraggableAndFreedAgain) {
  openBar();
  EXPECT_TRUE(character("Leo").isAllowToDrag) << "on the open bar";
  const Vec3 seat = at("Sofa/SofaSeat/Point1");
  // She is carried by the torso, so the finger lets go 0.35 above the seat point to bring her down
  // on it.
  drag(torsoOf("Mia"), {seat.x, seat.y + 0.35f});
  ASSERT_EQ(parentOf("Mia"), "Point1");
  pressBarButton();
  openFridge();
  ASSERT_TRUE(component<Interactable>("Cheese").isAllowToDrag);
  // The bar is closed while the fridge is opened and then opened again, so that both are open at
  // the moment of leaving and Leo and the cheese are both draggable just before the save.
  openBar();

  leave();
  const MyLevelData record = *saved();
  // In play Leo was draggable a moment ago; the file holds false because it describes the bar as
  // closed, the way the next visit finds it.
  EXPECT_FALSE(record.arrayOfIsAllowToDrag[savedIndexOf(character("Leo").gameObject())]);
  EXPECT_TRUE(record.arrayOfIsAllowToDrag[savedIndexOf(character("Mia").gameObject())])
      << "out in the room";
  EXPECT_FALSE(
      record.arrayOfIsAllowToDrag[savedIndexOf(child("Fridge", "UpperShelf/Point1/Cheese"))]);

  enter();
  waitForRestore();
  EXPECT_FALSE(character("Leo").isAllowToDrag) << "back on the closed bar";
  EXPECT_TRUE(character("Mia").isAllowToDrag);
  EXPECT_EQ(parentOf("Mia"), "Point1");
  EXPECT_FALSE(
      child("Fridge", "UpperShelf/Point1/Cheese").getComponent<Interactable>()->isAllowToDrag);
  expectNothingStuck();

  // The bar came back closed, so this press opens it, where the same press earlier in the test
  // closed it.
  pressBarButton();
  ASSERT_TRUE(bar().isCharacterPanelOpen);
  EXPECT_TRUE(character("Leo").isAllowToDrag) << "opening the bar frees them";
  openFridge();
  EXPECT_TRUE(component<Interactable>("Cheese").isAllowToDrag) << "opening the fridge too";
  expectNothingStuck();
}

TEST_F(LivingRoomBarSavedTest, ACharacterComesBackOnItsSeatWithItsHandsAndWhatItHolds) {
  openBar();
  const Vec3 seat = at("Sofa/SofaSeat/Point1");
  drag(torsoOf("Mia"), {seat.x, seat.y + 0.35f});
  CharacterManager& mia = character("Mia");
  const Vec3 hold =
      mia.transform().find("Upper/LeftArm_0/LeftArm_1/LeftArm_3/LeftHand/LeftHold")->position();
  drag(at2("Teddy"), {hold.x, hold.y});
  ASSERT_EQ(parentOf("Teddy"), "LeftHold");
  pressBarButton();
  // The order is copied out as a number before coming back, since the scene is loaded anew and Mia
  // has to be looked up again there; the reference above belongs to the earlier visit.
  const int order = mia.GetLowesetSortingOrder();

  comeBack();
  CharacterManager& back = character("Mia");
  EXPECT_EQ(parentOf("Sofa/SofaSeat/Point1/Mia"), "Point1");
  EXPECT_EQ(back.transform().localScale(), (Vec3{0.7f, 0.7f, 1}));
  // One higher than before leaving, by the same lift of one order that each load gives the saved
  // objects.
  EXPECT_EQ(back.GetLowesetSortingOrder(), order + 1);
  ASSERT_NE(back.hand(0), nullptr);
  EXPECT_TRUE(back.hand(0)->activeInHierarchy()) << "her hands show in the room";
  EXPECT_EQ(parentOf("Teddy"), "LeftHold");
  EXPECT_TRUE(object("Teddy").activeInHierarchy());
  // The hand is looked up again under the Mia of this visit, so the teddy is measured against
  // where her hand is now and not against the spot noted before leaving.
  EXPECT_LT(
      Vec3::distance(at("Teddy"), back.transform()
                                      .find("Upper/LeftArm_0/LeftArm_1/LeftArm_3/LeftHand/LeftHold")
                                      ->position()),
      1e-3f);
  expectNothingStuck();
}

// A file written by another version of the scene (lists grown or shrunk since) or damaged: what
// fits is restored, the rest left out, one line says so, and nothing hangs or crashes.
TEST_F(LivingRoomSavedTest, AFileThatDoesNotFitTheSceneRestoresWhatFits) {
  constexpr Vec3 kCarMoved{-2, -4.1f, 0};
  // One kind of damage and what must survive it. The flags are compared both ways: a false
  // teddyBack or carBack requires that the thing is not where it was left, so restoring too much
  // fails as surely as restoring too little.
  struct Case {
    const char* name;
    std::function<void(MyLevelData&, size_t teddy)> damage;
    bool teddyBack;  // on the floor where it was left
    bool carBack;    // where it was moved
    bool lampOn;
    float camera;
  };
  // The eight arrays share one index, so they are resized together to keep the record consistent
  // in itself. A larger n grows them instead, filling the new places with default values.
  auto cutEveryObjectArray = [](MyLevelData& d, size_t n) {
    d.arrayOfPositionsX.resize(n);
    d.arrayOfPositionsY.resize(n);
    d.arrayOfPositionsZ.resize(n);
    d.arrayOfLocalScaleX.resize(n);
    d.arrayOfBaseSortingOrder.resize(n);
    d.arrayOfSortingLayerName.resize(n);
    d.arrayOfIsAllowToDrag.resize(n);
    d.arrayOfActiveStatus.resize(n);
  };
  const Case cases[] = {
      {"arrays cut short after the teddy",
       [&](MyLevelData& d, size_t teddy) { cutEveryObjectArray(d, teddy + 1); }, true, false, true,
       2},
      {"arrays longer than the lists",
       [&](MyLevelData& d, size_t) {
         // Ten entries more than the scene lists objects, a structure entry for child 400 and one
         // extra value for each kind of device: the surplus must be passed over while all that
         // does fit comes back.
         cutEveryObjectArray(d, d.arrayOfPositionsX.size() + 10);
         d.arrayOfStructure.push_back({400, 2});
         d.arrayOfGeneratorObjectUsed.push_back(1);
         d.arrayOfSwitcherObjectsUsed.push_back(false);
         d.arrayOfStateChangerObjectsUsed.push_back(2);
       },
       true, true, true, 2},
      {"parent positions outside the list",
       [&](MyLevelData& d, size_t) {
         // The three entries cover a child past the end, a parent past the end and a negative
         // child, and the last entry is dropped as well. The teddy, the car, the lamp and the
         // camera are still expected back.
         d.arrayOfStructure[0] = {9999, -1};
         d.arrayOfStructure[1] = {1, 12345};
         d.arrayOfStructure[2] = {-7, 3};
         d.arrayOfStructure.resize(d.arrayOfStructure.size() - 1);
       },
       true, true, true, 2},
      {"values that are not numbers",
       [&](MyLevelData& d, size_t teddy) {
         // The teddy loses its place because its x is no number, and the camera stays at the
         // scene's -8, while the car and the lamp, whose values are sound, are still restored.
         d.arrayOfPositionsX[teddy] = std::nanf("");
         d.arrayOfLocalScaleX[teddy] = INFINITY;
         d.CameraX = std::nanf("");
       },
       false, true, true, -8},
      {"counters no device can reach",
       [&](MyLevelData& d, size_t) {
         // Too large and negative counts alike must leave the devices at 0, as the checks on
         // touchCount and currentIndexToActive below demand; they are not cut down to the nearest
         // count a device can reach.
         d.arrayOfGeneratorObjectUsed = {999, -3, 2000000000};
         d.arrayOfStateChangerObjectsUsed = {2000000000, -1};
       },
       true, true, true, 2},
      {"a layer the game does not have",
       [&](MyLevelData& d, size_t teddy) { d.arrayOfSortingLayerName[teddy] = "Nowhere"; }, true,
       true, true, 2},
      {"a seat and a character's hand moved by the file",
       [&](MyLevelData& d, size_t) {
         // As a file written for other lists would: entries that name places, not props.
         const auto& all = saver().arrayOfAllObjects;
         // Entry k of the structure is taken to describe object k of the list. Empty list entries
         // get an empty name and are passed by. A parent of -1 would pull the seat or the hand out
         // to the root, which the checks on SofaSeat and LeftHand below rule out.
         for (size_t k = 0; k < all.size(); ++k) {
           const std::string name = all[k] ? all[k]->gameObject().name() : "";
           if (name == "SofaSeat" || name == "LeftHand") d.arrayOfStructure[k].parentIndex = -1;
         }
       },
       true, true, true, 2},
      {"a camera beyond the room's right edge", [&](MyLevelData& d, size_t) { d.CameraX = 1000; },
       true, true, true, 20},
      {"nothing at all", [&](MyLevelData& d, size_t) { d = MyLevelData(); }, false, false, false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the damaged file of the case before would be loaded here; removing it makes
    // each case begin as a first visit.
    std::filesystem::remove(file());
    enter();
    waitForTheCurtain(world, kFrame);
    drag(at2("Teddy"), kFloorSpot);
    // The car is set down directly instead of dragged, so its place is known exactly and no drop
    // can shift it before the save.
    object("Car").transform().setPosition(kCarMoved);
    tap(kLamp);
    panTo(2);
    leave();
    // Leaving first writes a sound file; a copy of it is damaged and written back, so each case
    // differs from a good save in nothing but its own fault.
    MyLevelData record = *saved();
    c.damage(record, savedIndexOf("Teddy"));
    ASSERT_TRUE(saveLevelDataFile(file(), record));

    enter();
    waitForRestore();
    EXPECT_NE(
        loggedLine("saved scene: " + file().string() + " does not fit this scene as it is now"),
        "");
    EXPECT_EQ(near(at("Teddy"), {kFloorSpot.x, kFloorSpot.y, 0}), c.teddyBack) << at("Teddy");
    EXPECT_EQ(near(at("Car"), kCarMoved), c.carBack) << at("Car");
    EXPECT_EQ(world.find("FloorLamp/Glow") != nullptr, c.lampOn);
    // The room was left at 2. A camera of 1000 is held at 20, one that is not a number leaves the
    // scene's -8, and the empty record gives 0.
    EXPECT_NEAR(cameraX(), c.camera, 0.01);
    EXPECT_EQ(layerOf("Teddy"), "Default");
    EXPECT_EQ(component<StateChangerObject>("PictureFrame/Picture").touchCount, 0);
    for (const ObjectGenerator* g : world.findObjectsOfType<ObjectGenerator>(true)) {
      EXPECT_EQ(g->currentIndexToActive, 0) << g->gameObject().name();
    }
    EXPECT_EQ(parentOf("Sofa/SofaSeat"), "Sofa") << "places stay where the scene has them";
    for (const auto* character : world.findObjectsOfType<CharacterManager>(true)) {
      EXPECT_NE(character->transform().find("Upper/LeftArm_0/LeftArm_1/LeftArm_3/LeftHand"),
                nullptr)
          << character->gameObject().name() << " keeps the hand";
    }
    for (const char* prop : {"Teddy", "Car", "Duck"}) {
      const Vec3 p = at(prop);
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && p.z == 0) << prop << " " << p;
      const Vec3 s = object(prop).transform().localScale();
      EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << prop << " " << s;
    }
    expectNothingStuck();
  }
}

TEST_F(LivingRoomSavedTest, AnUnreadableFileRestoresNothingAndIsKeptAsideForTheNextSave) {
  const std::string junk = "not a saved scene at all";
  data.write(scene + ".dat", junk);
  // The order 3 is a marker: a first visit would sort the ball to 900, so finding 3 afterwards
  // shows that an unreadable file is not treated like an absent one.
  enter([&] { component<engine::SpriteRenderer>("Ball").setSortingOrder(3); });
  waitForRestore();
  EXPECT_NE(loggedLine("saved scene: cannot read " + file().string()), "");
  EXPECT_EQ(lowestOrderOf("Ball"), 3) << "no first-visit set-up either";
  EXPECT_EQ(parentOf("Teddy"), "Point2");
  std::filesystem::path aside = file();
  // On a path, += adds the text to the file name itself, where /= would begin a new folder level,
  // so the name ends in ".dat.unreadable".
  aside += ".unreadable";
  EXPECT_EQ(engine::readWholeFile(aside), junk) << "kept byte for byte";
  EXPECT_FALSE(engine::fileExists(file()));
  expectNothingStuck();

  drag(at2("Teddy"), kFloorSpot);
  leave();
  ASSERT_TRUE(saved()) << "a new file";
  EXPECT_EQ(engine::readWholeFile(aside), junk);
  comeBack();
  EXPECT_TRUE(near(at("Teddy"), {kFloorSpot.x, kFloorSpot.y, 0}));
}

TEST_F(LivingRoomSavedTest, AnUnreadableFileNeverReplacesOneKeptBeforeNorIsReplacedItself) {
  // The first place has no number and the later ones do: place(1) ends in ".unreadable" and
  // place(2) in ".unreadable.2".
  const auto place = [&](int n) {
    std::filesystem::path aside = file();
    aside += ".unreadable";
    if (n > 1) aside += "." + std::to_string(n);
    return aside;
  };
  const auto kept = [](int n) { return "kept on visit " + std::to_string(n); };
  // The first place is filled before the visit, so the junk in the scene's own file has to move on
  // to the second.
  data.write(place(1).filename().string(), kept(1));
  data.write(scene + ".dat", kept(2));
  enter();
  waitForRestore();
  EXPECT_EQ(engine::readWholeFile(place(1)), kept(1)) << "the copy kept before is left alone";
  EXPECT_EQ(engine::readWholeFile(place(2)), kept(2)) << "the new one goes beside it";
  EXPECT_TRUE(logged("saved scene: the unreadable file is kept as " + place(2).string() +
                     "; the next save starts a new one"));
  EXPECT_FALSE(engine::fileExists(file()));

  // Every place beside the file taken: it cannot be moved, so it stays where it is and nothing
  // this visit writes over it, neither leaving nor the app going away.
  for (int n = 3; n <= StateSaverAndLoader::kUnreadablePlaces; ++n) {
    data.write(place(n).filename().string(), kept(n));
  }
  const std::string stays = "unreadable, with nowhere to go";
  data.write(scene + ".dat", stays);
  enter();
  waitForRestore();
  EXPECT_TRUE(logged("saved scene: cannot move the unreadable " + file().string() +
                     " aside (every place beside it is taken); it stays where it is and this "
                     "visit is not saved"));
  EXPECT_TRUE(saver().keepsAnUnreadableFile());
  drag(at2("Teddy"), kFloorSpot);
  leave();
  EXPECT_TRUE(logged("saved scene: " + file().string() +
                     " could not be read nor moved aside; the file is kept as it is"));
  // Leaving, going to the background and closing are each a moment at which the room would be
  // saved; the file is read after all three, so a write by any of them would show.
  engine::AppContext::of(world).notifyEnteringBackground();
  engine::AppContext::of(world).notifyClosing();
  EXPECT_EQ(engine::readWholeFile(file()), stays);
  for (int n = 1; n <= StateSaverAndLoader::kUnreadablePlaces; ++n) {
    EXPECT_EQ(engine::readWholeFile(place(n)), kept(n)) << n;
  }
  EXPECT_EQ(parentOf("Teddy"), "") << "play goes on unsaved";
  expectNothingStuck();
}

TEST_F(LivingRoomSavedTest, LeavingBeforeTheArrangementIsBackKeepsTheFileAsItWas) {
  drag(at2("Teddy"), kFloorSpot);
  leave();
  // The room opens with the teddy on its seat, so a save before the restore would replace the
  // child's floor spot with the scene's own arrangement. The bytes are kept to show that this does
  // not happen.
  const auto before = engine::readWholeFile(file());
  enter();
  run(0.5f);
  leave();  // the back key pressed at once
  EXPECT_TRUE(logged("saved scene: " + file().string() +
                     " has not been put back yet; the file is kept as it is"));
  EXPECT_EQ(engine::readWholeFile(file()), before);
  engine::AppContext::of(world).notifyEnteringBackground();
  EXPECT_EQ(engine::readWholeFile(file()), before) << "nor does the app going away replace it";

  enter();
  waitForRestore();
  EXPECT_TRUE(near(at("Teddy"), {kFloorSpot.x, kFloorSpot.y, 0}));
}

// The wardrobe's doors take a touch from the room's first frame on, curtain or not, while the
// arrangement is still to come back: what the file says of the clothes (locked, as leaving
// stored them) must not shut them in behind doors that are open.
TEST_F(LivingRoomSavedTest, AWardrobeOpenedBeforeTheArrangementIsBackGivesUpItsClothes) {
  constexpr const char* kClothes[] = {"Hat", "TShirt", "Dress", "Sneaker"};
  constexpr Vec2 kLeftDoor{-14.8f, -0.4f};
  constexpr Vec2 kRightDoor{-13.4f, -0.4f};
  struct Case {
    const char* what;
    Vec2 door;
    bool openWhenLeft;
    // Zero presses while the room is being entered. Otherwise framesIn - 1 frames are run and the
    // press is read in the next one: 30 means 29 quiet frames, then the touch.
    int framesIn;  // after the frame the room starts in
  };
  for (const Case c : {Case{"the left door in the first frame", kLeftDoor, false, 0},
                       Case{"the right door in the first frame", kRightDoor, false, 0},
                       Case{"the left door, left open, in the first frame", kLeftDoor, true, 0},
                       Case{"the right door, left open, a frame later", kRightDoor, true, 1},
                       Case{"the left door half a second in", kLeftDoor, true, 30}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file());
    enter();
    waitForTheCurtain(world, kFrame);
    // The hat's place is noted on the first visit, since the drag at the end must reach for it
    // where it hangs in the wardrobe.
    const Vec2 hatOnShelf = at2("Hat");
    // Both states are tried because the doors are shut at the start of a visit even when they were
    // left open, and the clothes are stored locked either way.
    if (c.openWhenLeft) {
      tap(c.door);
      run(LockerObject::kSwingSeconds + 0.1f);
      ASSERT_TRUE(component<Interactable>("Hat").isAllowToDrag);
    }
    leave();

    auto& input = world.system<engine::Input>();
    // This only puts the finger down; the frame that reads it is stepped by enter in the first
    // case and by the loop below in the others.
    auto press = [&] {
      input.beginFrame();
      input.touchDown(0, screen(c.door));
    };
    enter([&] {
      if (c.framesIn == 0) press();
    });
    if (c.framesIn > 0) {
      run(kFrame * float(c.framesIn - 1));
      press();
      world.step(kFrame);
    }
    // The finger lifts in a frame of its own, so the press and the release are read one after the
    // other, as a real touch would be.
    input.beginFrame();
    input.touchUp(0, screen(c.door));
    world.step(kFrame);
    // One touch on either door opens both, so the two are checked whichever was pressed.
    ASSERT_EQ(component<LockerObject>("Wardrobe/DoorLeft").CurrentState(), lockerState::open);
    ASSERT_EQ(component<LockerObject>("Wardrobe/DoorRight").CurrentState(), lockerState::open);

    waitForRestore();
    run(LockerObject::kSwingSeconds);
    for (const char* clothes : kClothes) {
      EXPECT_TRUE(component<Interactable>(clothes).isAllowToDrag) << clothes;
    }
    drag(hatOnShelf, {-12, -4});
    EXPECT_EQ(parentOf("Hat"), "") << "taken out of the open wardrobe";
    expectNothingStuck();
  }
}

TEST_F(LivingRoomSavedTest, AFileTakenAwayDuringTheWaitIsIgnored) {
  drag(at2("Teddy"), kFloorSpot);
  leave();
  enter([&] { component<engine::SpriteRenderer>("Ball").setSortingOrder(3); });
  run(0.5f);
  // The file was there when the room opened, so this is no first visit, and it is gone when the
  // time comes to read it. The ball's order of 3 and the teddy on its seat show that neither path
  // is taken.
  std::filesystem::remove(file());
  waitForRestore();
  EXPECT_EQ(parentOf("Teddy"), "Point2") << "nothing put back";
  EXPECT_EQ(lowestOrderOf("Ball"), 3) << "and no first visit";
  EXPECT_EQ(loggedLine("saved scene:"), "") << "nothing to say";
  expectNothingStuck();
}

TEST_F(LivingRoomSavedTest, AnObjectSavedWhileItWasFallingFallsAgainWhenItComesBack) {
  finger.drag(screen(at2("Teddy")), screen({-6, 2}), 6);  // let go high in the air
  // The teddy hangs for kDropWaitSeconds before it drops; the extra tenth puts the save in the
  // middle of the fall, while it is still in Drag_Layer.
  run(ItemMover::kDropWaitSeconds + 0.1f);
  ASSERT_EQ(layerOf("Teddy"), "Drag_Layer") << "on its way down";
  leave();
  EXPECT_EQ(saved()->arrayOfSortingLayerName[savedIndexOf("Teddy")], "Drag_Layer");

  enter();
  waitForRestore();
  // The restore puts it back in the air in its saved layer, and this second gives it time to reach
  // the floor.
  run(1);
  EXPECT_EQ(parentOf("Teddy"), "");
  EXPECT_NEAR(at("Teddy").x, -6, 1e-3);
  EXPECT_NEAR(at("Teddy").y, -3.6, 1e-3) << "on the floor, not hanging in the air";
  EXPECT_EQ(layerOf("Teddy"), "Default");
  expectNothingStuck();
}

TEST_F(LivingRoomSavedTest, HiddenObjectsAreStoredWithTheLayerTheyAreDrawnIn) {
  ASSERT_EQ(world.find("Cookie1"), nullptr) << "waiting in the jar";
  ASSERT_EQ(world.find("Fridge/UpperShelf/Point1/Cheese"), nullptr) << "in the shut fridge";
  leave();
  const MyLevelData record = *saved();
  for (const auto& item : saver().arrayOfObjectStateToSave) {
    EXPECT_TRUE(record.arrayOfSortingLayerName[savedIndexOf(item->gameObject())].has_value())
        << item->gameObject().name();
  }
  // The cookie is inactive, so a lookup by name would not find it; it is reached through the list
  // of the jar that holds it.
  const size_t cookie = savedIndexOf(
      *child("Fireplace", "CookieJar").getComponent<ObjectGenerator>()->arrayOfObjectsHolding[0]);
  EXPECT_EQ(record.arrayOfSortingLayerName[cookie], "Default");
  EXPECT_FALSE(record.arrayOfActiveStatus[cookie]);
  const size_t cheese = savedIndexOf(child("Fridge", "UpperShelf/Point1/Cheese"));
  EXPECT_EQ(record.arrayOfSortingLayerName[cheese], "Default");
  EXPECT_TRUE(record.arrayOfActiveStatus[cheese]) << "its own flag: only the shelf is hidden";
}

// The record has a scale for x alone, and y has to follow from its size without its sign: -1 gives
// (-1, 1, 1), just as 0.7 gives Mia (0.7, 0.7, 1). Copying the sign as well would turn the duck
// over.
TEST_F(LivingRoomSavedTest, AMirroredPropComesBackMirroredNotUpsideDown) {
  auto mirrorDuck = [&] { object("Duck").transform().setLocalScale({-1, 1, 1}); };
  enter(mirrorDuck);
  comeBack(mirrorDuck);
  EXPECT_EQ(object("Duck").transform().localScale(), (Vec3{-1, 1, 1}));
}

// Closing the window or the platform putting the game away saves too, so that a game killed
// in the background keeps what the child made; play goes on as it was.
TEST_F(LivingRoomBarSavedTest, TheAppGoingAwaySavesWithoutClosingTheBarOrTheLockers) {
  openBar();
  const Vec3 seat = at("Sofa/SofaSeat/Point1");
  drag(torsoOf("Mia"), {seat.x, seat.y + 0.35f});
  pressBarButton();
  openFridge();
  openBar();
  ASSERT_TRUE(character("Leo").isAllowToDrag);

  engine::AppContext::of(world).notifyEnteringBackground();
  ASSERT_TRUE(saved());
  EXPECT_TRUE(logged("State is Saving,..."));
  EXPECT_TRUE(bar().isCharacterPanelOpen) << "the bar stays open";
  EXPECT_TRUE(character("Leo").isAllowToDrag);
  EXPECT_TRUE(component<Interactable>("Fridge/UpperShelf/Point1/Cheese").isAllowToDrag);
  EXPECT_EQ(component<LockerObject>("Fridge").CurrentState(), lockerState::open);
  // A copy is kept, because closing writes the file again and the two records are compared below.
  const MyLevelData inBackground = *saved();
  EXPECT_FALSE(inBackground.arrayOfIsAllowToDrag[savedIndexOf(character("Leo").gameObject())])
      << "stored as leaving would store it";
  EXPECT_FALSE(inBackground.arrayOfIsAllowToDrag[savedIndexOf("Fridge/UpperShelf/Point1/Cheese")]);
  EXPECT_TRUE(inBackground.arrayOfIsAllowToDrag[savedIndexOf(character("Mia").gameObject())]);

  drag(at2("Teddy"), {-5.5f, -4.3f});  // the bar is open: the floor is higher on the screen
  engine::AppContext::of(world).notifyClosing();
  const MyLevelData closed = *saved();
  // The teddy was moved between the two saves, so equal records would mean that closing wrote
  // nothing new.
  EXPECT_NE(closed, inBackground) << "saved again as the window closes";
  EXPECT_FALSE(closed.arrayOfIsAllowToDrag[savedIndexOf(character("Leo").gameObject())]);

  // The room is entered again without leaving it first, so what comes back is what closing the app
  // stored.
  enter();
  waitForRestore();
  EXPECT_EQ(parentOf("Mia"), "Point1");
  EXPECT_FALSE(character("Leo").isAllowToDrag);
  expectNothingStuck();
}

TEST_F(LivingRoomSavedTest, ASceneWhoseSaverListsNothingWritesNothingWhenTheAppCloses) {
  // The lists are emptied before the scene starts, so the saver has nothing to keep for the whole
  // visit; closing must then write no file and not even log a save.
  enter([&] {
    StateSaverAndLoader& s = saver();
    s.arrayOfObjectStateToSave.clear();
    s.arrayOfAllObjects.clear();
    s.arrayOfGeneratorsObjects.clear();
    s.arrayOfSwitcherObjects.clear();
    s.arrayOfStateChangerObjects.clear();
  });
  engine::AppContext::of(world).notifyClosing();
  EXPECT_FALSE(engine::fileExists(file()));
  EXPECT_FALSE(logged("State is Saving,..."));
}

}  // namespace
}  // namespace game::scenario_test
