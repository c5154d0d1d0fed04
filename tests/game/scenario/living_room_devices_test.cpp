// The living room's lockers, switches, changers and dispensers as a child plays them.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "game/interactables/interactable.h"
#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "tests/game/scenario/building_scene_fixture.h"

namespace game::scenario_test {
namespace {

// Each test loads the living room afresh, pans the camera to a device and then taps or drags at
// world coordinates, checking both the state the device reports and what the player would see or
// hear. Most checks follow a run of simulated time, because doors swing and items fall over
// several frames; a check placed straight after a tap claims that the effect is immediate. Sounds
// are counted from the loading of the scene, so the lockers' own closing at the start is part of
// every count.
class LivingRoomDevicesTest : public BuildingSceneTest {
 protected:
  void SetUp() override { load("6.1.BuildingScene", 16); }

  bool draggable(const std::string& path) { return component<Interactable>(path).isAllowToDrag; }
  // Doors turn about the vertical axis: 0 degrees is shut, and the tests expect 120 when fully
  // open.
  float doorAngle(const std::string& path) { return object(path).transform().localEulerAngles().y; }
  lockerState stateOf(const std::string& path) {
    return component<LockerObject>(path).CurrentState();
  }
  std::string spriteOf(const std::string& path) {
    return component<engine::SpriteRenderer>(path).sprite()->name();
  }
};

constexpr const char* kLeftDoor = "Wardrobe/DoorLeft";
constexpr const char* kRightDoor = "Wardrobe/DoorRight";

TEST_F(LivingRoomDevicesTest, EveryLockerStartsClosedWithOneClosingSoundAndItsContentsLocked) {
  // Gives the closing that the lockers do at scene start time to finish before angles and sounds
  // are read.
  run(1.5f);
  for (const char* door : {kLeftDoor, kRightDoor}) {
    EXPECT_EQ(stateOf(door), lockerState::close) << door;
    EXPECT_NEAR(doorAngle(door), 0, 1e-3) << door;
  }
  // Clothes in a shut wardrobe still exist and only refuse dragging, whereas the fridge's food is
  // deactivated along with its inside, so a lookup by name finds nothing.
  for (const char* clothes : {"Hat", "TShirt", "Dress", "Sneaker"}) {
    EXPECT_FALSE(draggable(clothes)) << clothes;
  }
  EXPECT_EQ(stateOf("Fridge"), lockerState::close);
  EXPECT_TRUE(child("Fridge", "ClosedDoor").activeSelf());
  EXPECT_FALSE(child("Fridge", "OpenDoor").activeSelf());
  EXPECT_EQ(world.find("Cheese"), nullptr) << "the inside vanishes with the food";
  EXPECT_EQ(heard("door_close"), 1u) << "the left door's sound; the right door has none";
  EXPECT_EQ(heard("fridge_close"), 1u);
}

TEST_F(LivingRoomDevicesTest, TheWardrobeOpensAtATapOnADoorAndGivesUpItsClothesOnceFullyOpen) {
  // Read before the press, as the finger then moves 4.8 units sideways while down, a movement that
  // would pan the room if the wardrobe had not taken the touch.
  const float camera = cameraX();
  const Vec2 hatOnShelf = at2("Hat");
  finger.down(screen({-14.8f, -0.4f}));  // the left door
  // Checked with the finger still down: the press opens the doors, not the release.
  EXPECT_EQ(stateOf(kLeftDoor), lockerState::open);
  EXPECT_EQ(stateOf(kRightDoor), lockerState::open) << "both doors go together";
  finger.moveTo(screen({-10, -0.4f}));
  finger.up();
  EXPECT_FLOAT_EQ(cameraX(), camera) << "a tap on the wardrobe does not slide the room";

  run(0.3f);
  // This drag starts while the doors are still swinging and must fail. The frames it takes also
  // let the doors reach 120 degrees, so the identical drag further down succeeds; the order of the
  // two matters.
  drag(hatOnShelf, {-12, -4});
  EXPECT_EQ(parentOf("Hat"), "Point1") << "still shut in while the doors swing";
  EXPECT_NEAR(doorAngle(kLeftDoor), 120, 1e-3);
  EXPECT_NEAR(doorAngle(kRightDoor), 120, 1e-3);

  drag(hatOnShelf, {-12, -4});
  EXPECT_EQ(parentOf("Hat"), "");
  EXPECT_NEAR(at("Hat").y, -4, 0.05);
  // Back in, onto the free place beside it on the top shelf.
  drag(at2("Hat"), at2("Wardrobe/TopShelf/Point2"));
  EXPECT_EQ(object("Hat").transform().parent(), &object("Wardrobe/TopShelf/Point2").transform());
  EXPECT_EQ(component<engine::SpriteRenderer>("Hat").sortingOrder(), 775) << "behind the doors";

  tap({-15.7f, -0.4f});  // the left door, now swung open beside the wardrobe
  EXPECT_EQ(stateOf(kLeftDoor), lockerState::close);
  EXPECT_FALSE(draggable("Hat")) << "locked in at once";
  EXPECT_FALSE(draggable("TShirt"));
  expectNothingStuck();
  EXPECT_NEAR(doorAngle(kLeftDoor), 0, 1e-3);
  EXPECT_EQ(heard("door_open"), 1u);
  // One closing at scene start and one from the tap above; the right door adds none.
  EXPECT_EQ(heard("door_close"), 2u);
}

TEST_F(LivingRoomDevicesTest, AHatSentBackIntoTheClosedWardrobeStaysShutIn) {
  // Remembered while the hat is still on its shelf, because the same spot is pressed again at the
  // end, when the door covers it.
  const Vec2 shelf = at2("Hat");
  tap({-14.8f, -0.4f});
  run(1.2f);
  drag(shelf, {-12, -4});
  ASSERT_EQ(parentOf("Hat"), "");
  tap({-15.7f, -0.4f});  // closed again, with the hat outside
  run(1.2f);
  // The toy box sends whatever goes in back to where it started: the hat's place in the
  // wardrobe, which is shut now.
  panTo(8);
  drag(at2("Hat"), at2("ToyBox/ToyBoxMouth/Point1"));
  run(1);
  // Compares the transform itself, not the parent's name: the toy box's place is also called
  // Point1, so a name check would pass even if the hat had stayed in the box.
  EXPECT_EQ(object("Hat").transform().parent(), &object("Wardrobe/TopShelf/Point1").transform());
  EXPECT_FALSE(draggable("Hat")) << "back in a closed wardrobe, it is shut in with the rest";
  panTo(-8);
  // The finger stays down while the selection is read, since an item is selected only during a
  // touch.
  finger.down(screen(shelf));  // on the closed door, over the hat
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr) << "not pulled out through the door";
  finger.up();
  expectNothingStuck();
}

TEST_F(LivingRoomDevicesTest, TheFridgeShowsItsFoodOnlyWhileOpenAndTakesNothingWhenShut) {
  panTo(18);
  ASSERT_NEAR(cameraX(), 18, 0.01);
  tap({18, 0});  // the closed door
  EXPECT_EQ(stateOf("Fridge"), lockerState::open);
  EXPECT_TRUE(child("Fridge", "OpenDoor").activeSelf());
  EXPECT_FALSE(child("Fridge", "ClosedDoor").activeSelf());
  // No time is run between the tap and this check, unlike the wardrobe, which holds its clothes
  // until the doors have swung.
  EXPECT_TRUE(draggable("Cheese")) << "a picture locker opens at once";
  EXPECT_NEAR(cameraX(), 18, 0.01);

  // Kept as a fixed point so that the cheese can later be dropped exactly where it used to lie,
  // now behind a shut door.
  const Vec2 cheesePlace = at2("Cheese");
  drag(cheesePlace, {22, -0.6f});
  EXPECT_EQ(parentOf("Cheese"), "CounterTop");

  tap(at2("Fridge/OpenDoor"));
  EXPECT_EQ(stateOf("Fridge"), lockerState::close);
  EXPECT_EQ(world.find("Milk"), nullptr) << "the milk vanished with the inside";
  // The cheese now hangs under the counter top, so switching off the fridge's inside no longer
  // reaches it.
  EXPECT_TRUE(object("Cheese").activeInHierarchy()) << "the cheese is out on the counter";

  drag(at2("Cheese"), cheesePlace);  // onto the shut fridge
  EXPECT_EQ(parentOf("Cheese"), "");
  EXPECT_NEAR(at("Cheese").y, -3.6, 1e-3) << "fell to the floor in front of it";
  expectNothingStuck();
  EXPECT_EQ(heard("fridge_open"), 1u);
  EXPECT_EQ(heard("fridge_close"), 2u);
}

TEST_F(LivingRoomDevicesTest, TheLampThePictureTheFireAndTheTelevisionAnswerEveryTap) {
  const char* light[] = {"FloorLamp/Glow", "FloorLamp/LitShade"};
  tap({-7, 0});
  for (const char* part : light) EXPECT_TRUE(object(part).activeSelf()) << part;
  run(0.2f);
  tap({-7, 0});
  // A part that is switched off cannot be found by name, so a null result here means the light is
  // out.
  for (const char* part : light) EXPECT_EQ(world.find(part), nullptr) << part << " off again";
  EXPECT_EQ(heard("lamp_click"), 2u);

  std::vector<std::string> pictures;
  for (int i = 0; i < 4; ++i) {
    run(0.2f);
    tap({-10, 1.7f});
    pictures.push_back(spriteOf("PictureFrame/Picture"));
  }
  // Three pictures in a cycle: the fourth tap shows the same one as the first.
  EXPECT_EQ(pictures, (std::vector<std::string>{"1f3d6", "1f3de", "1f304", "1f3d6"}));

  panTo(0);
  tap({-3.2f, -1.9f});  // into the fireplace
  auto& crackle = component<engine::AudioSource>("Fireplace");
  EXPECT_TRUE(component<engine::ParticleSystem>("Fireplace/Flames").isEmitting());
  EXPECT_TRUE(component<engine::ParticleSystem>("Fireplace/Sparks").isEmitting());
  EXPECT_TRUE(crackle.isPlaying());
  EXPECT_TRUE(crackle.loop);
  run(3);
  EXPECT_TRUE(crackle.isPlaying()) << "it crackles on";
  tap({-3.2f, -1.9f});
  EXPECT_FALSE(component<engine::ParticleSystem>("Fireplace/Flames").isEmitting());
  EXPECT_FALSE(crackle.isPlaying());

  std::vector<std::string> channels;
  for (int i = 0; i < 4; ++i) {
    run(0.2f);
    tap({3.2f, -0.9f});  // the screen
    // Lets the animator step a few frames so that the state name read next belongs to the channel
    // just chosen.
    run(0.1f);
    channels.push_back(component<engine::Animator>("Television").currentStateName());
  }
  EXPECT_EQ(channels, (std::vector<std::string>{"tv_fish", "tv_rocket", "tv_rainbow", "tv_fish"}));
  EXPECT_TRUE(object("Television/Screen/Sea/Fish").activeInHierarchy());
  EXPECT_EQ(heard("tv_switch"), 4u);
  expectNothingStuck();
}

TEST_F(LivingRoomDevicesTest, TheBasketHandsOutFruitOntoTheCounterAndThenTheFirstOneAgain) {
  panTo(20);
  const char* fruit[] = {"Orange", "Pear", "Strawberry"};
  for (const char* f : fruit) EXPECT_EQ(world.find(f), nullptr) << f << " hidden in the basket";
  for (const char* f : fruit) {
    SCOPED_TRACE(f);
    tap({21.6f, -0.6f});
    run(1);
    EXPECT_EQ(parentOf(f), "CounterTop");
    EXPECT_NEAR(at(f).x, 22.9, 1e-3);
    EXPECT_NEAR(at(f).y, -0.7, 1e-3) << "dropped onto the counter";
    EXPECT_TRUE(draggable(f));
    // Clears the counter, as every fruit lands at the same x of 22.9, and puts Orange on the floor
    // for the fourth tap to fetch back.
    drag(at2(f), {26, -4});  // taken to the floor
  }
  tap({21.6f, -0.6f});
  run(1);
  EXPECT_EQ(parentOf("Orange"), "CounterTop") << "the first one, back from the floor";
  EXPECT_EQ(parentOf("Pear"), "");
  // The index points at the next fruit to hand out. Three taps bring it round to Orange at 0, and
  // the fourth leaves it at 1, which is Pear.
  EXPECT_EQ(component<ObjectGenerator>("FruitBasket").currentIndexToActive, 1);
  EXPECT_EQ(heard("basket_rustle"), 4u);
  expectNothingStuck();
}

TEST_F(LivingRoomDevicesTest, ACookieComesOutOfTheJarUnderTheFingerAndGoesWhereItIsTaken) {
  panTo(-3);
  finger.down(screen({-2.3f, 0.2f}));  // the jar on the mantel
  // Must be read before the finger lifts: the press on the jar itself puts the cookie in the hand,
  // with no second touch.
  engine::GameObject* cookie = ItemMover::selectedItem.get();
  ASSERT_NE(cookie, nullptr);
  EXPECT_EQ(cookie->name(), "Cookie1");
  for (Vec2 w : {Vec2{-4, 0}, Vec2{-7, -1.5f}, Vec2{-8.85f, -1.9f}}) {
    finger.moveTo(screen(w));
    EXPECT_NEAR(cookie->transform().position().x, w.x, 1e-3) << "follows the same touch";
  }
  finger.up();
  run(1);
  EXPECT_EQ(cookie->transform().parent(), &object("Sofa/SofaSeat/Point3").transform());
  EXPECT_EQ(heard("jar_clink"), 1u);
  EXPECT_EQ(world.find("Cookie2"), nullptr) << "the next one waits in the jar";
  expectNothingStuck();
}

TEST_F(LivingRoomDevicesTest, TheToyChestGivesTwoToysThenItsSparesThenNothing) {
  panTo(8);
  const char* expected[] = {"Train", "Die", "Kite", "PuzzlePiece", "NestingDolls"};
  for (const char* toy : expected) {
    SCOPED_TRACE(toy);
    tap({9.6f, -2.2f});
    run(1);
    EXPECT_EQ(parentOf(toy), "");
    EXPECT_NEAR(at(toy).x, 9.6, 1e-3);
    EXPECT_NEAR(at(toy).y, -3.6, 1e-3) << "fell to the floor in front of the chest";
    EXPECT_TRUE(draggable(toy));
    // Every toy falls to the same spot, so each is moved aside before the next tap.
    drag(at2(toy), {6, -4.2f});  // played with elsewhere
  }
  tap({9.6f, -2.2f});
  run(1);
  EXPECT_EQ(object("ToyChest").transform().childCount(), 1u) << "only its lid is left";
  // Five taps that gave a toy and a sixth that gave none: the empty chest still creaks.
  EXPECT_EQ(heard("chest_creak"), 6u);
  expectNothingStuck();
}

}  // namespace
}  // namespace game::scenario_test
