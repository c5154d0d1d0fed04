// The two rooms of the house left through their ways out with the building scenes' saver in
// place: the door saves the room once and the next room opens behind the curtain two seconds
// later, the back key saves before it loads, and each room comes back as the child left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/io/files.h"
#include "engine/setup/ui_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/interactables/back_button_script.h"
#include "game/interactables/door_scripts.h"
#include "game/interactables/interactable.h"
#include "game/interactables/locker_object.h"
#include "game/shell/splash_controller.h"
#include "tests/game/scenario/saved_scene_fixture.h"

namespace game::scenario_test {
namespace {

constexpr const char* kBedroom = "6.2.BuildingScene";
// Bare floor in each room, away from every place something can be put.
constexpr Vec2 kLivingRoomFloor{-5.5f, -3.9f};
constexpr Vec2 kBedroomFloor{-1.6f, -3.9f};
constexpr const char* kSavingLine = "State is Saving,...";
constexpr const char* kNowhere = "NoSuchRoom";  // no scene of the game

class RoomsThroughDoorsTest : public SavedSceneTest {
 protected:
  void SetUp() override {
    engine::installUiEnvironment(world);
    SavedSceneTest::SetUp();
    waitForRestore();
  }

  engine::Input& input() { return world.system<engine::Input>(); }
  std::string activeScene() { return world.system<engine::SceneManager>().activeSceneName(); }
  std::vector<engine::SceneLoadRequest> loads() {
    return world.system<engine::SceneManager>().requests();
  }
  std::filesystem::path fileOf(const std::string& room) { return data / (room + ".dat"); }
  size_t writesOf(const std::filesystem::path& file) {
    const auto written = engine::writtenFiles();
    return size_t(std::count(written.begin(), written.end(), file));
  }
  size_t savingLines() {
    size_t n = 0;
    for (const auto& r : engine::Log::instance().records()) n += r.text == kSavingLine;
    return n;
  }
  SplashController& curtain() { return *SplashController::instance; }
  DoorScripts& door() {
    auto doors = world.findObjectsOfType<DoorScripts>();
    if (doors.size() != 1) ADD_FAILURE() << doors.size() << " doors out of " << activeScene();
    return *doors.front();
  }
  // The middle of the door's picture as it stands now (closed or open).
  Vec2 doorPicture(DoorScripts& d) {
    engine::GameObject* shown = d.isOpen() ? d.openDoor.get() : d.closeDoor.get();
    const Vec3 c = shown->getComponent<engine::SpriteRenderer>()->bounds().center;
    return {c.x, c.y};
  }
  // Slides the room to the door and taps it open.
  void openTheDoor() {
    DoorScripts& d = door();
    panTo(d.transform().position().x);
    tap(doorPicture(d));
    ASSERT_TRUE(d.isOpen());
    ASSERT_TRUE(d.nextButton->gameObject().activeInHierarchy());
  }
  void pressNext() {
    const Vec2 px = door().nextButton->getComponent<engine::UiRect>()->screenRect().center();
    finger.down(px);
    finger.up();
  }
  // Runs frames until `room` is the scene shown, at most a few seconds.
  void runUntilIn(const std::string& room) {
    for (int i = 0; i < 5 * 60 && activeScene() != room; ++i) world.step(kFrame);
    ASSERT_EQ(activeScene(), room);
  }
  // Through the door of the room shown into the next, until the next one is back as left.
  void walkThroughTheDoor() {
    const std::string next = door().nextSceneName;
    openTheDoor();
    pressNext();
    runUntilIn(next);
    waitForRestore();
    ASSERT_TRUE(curtain().isOpen());
  }
  void expectOnTheFloor(const std::string& prop, Vec2 spot) {
    SCOPED_TRACE(prop);
    EXPECT_EQ(parentOf(prop), "");
    EXPECT_NEAR(at(prop).x, spot.x, 1e-4);
    EXPECT_NEAR(at(prop).y, spot.y, 1e-4);
  }
  // One more load was asked for since `loadsBefore`, and it failed.
  bool lastLoadFailed() {
    return loads().size() == loadsBefore + 1 && loads().back().outcome == "failed";
  }
  std::vector<engine::AudioSource*> playingMusic() {
    std::vector<engine::AudioSource*> out;
    for (auto* s : world.findObjectsOfType<engine::AudioSource>(true)) {
      if (s->loop && s->isPlaying()) out.push_back(s);
    }
    return out;
  }

  size_t loadsBefore = 0;
};

TEST_F(RoomsThroughDoorsTest, TheDoorSavesOnceAndTheBedroomOpensTwoSecondsLaterBehindTheCurtain) {
  drag(at2("Teddy"), kLivingRoomFloor);
  const std::vector<engine::AudioSource*> tune = playingMusic();
  ASSERT_EQ(tune.size(), 1u);
  openTheDoor();
  engine::clearWrittenFiles();
  const size_t linesBefore = savingLines();
  loadsBefore = loads().size();

  // Two quick presses: the second finds the way out already begun.
  const float pressed = world.time().time;
  pressNext();
  pressNext();
  EXPECT_EQ(savingLines(), linesBefore + 1);
  EXPECT_EQ(writesOf(fileOf(kLivingRoom)), 1u);
  ASSERT_TRUE(saved());
  const size_t teddy = savedIndexOf("Teddy");
  EXPECT_NEAR(saved()->arrayOfPositionsX[teddy], kLivingRoomFloor.x, 1e-4);
  EXPECT_NEAR(saved()->arrayOfPositionsY[teddy], kLivingRoomFloor.y, 1e-4);

  run(1.1f);
  EXPECT_TRUE(curtain().isClosed()) << "the room is hidden before it goes";
  while (world.time().time < pressed + 1.95f) world.step(kFrame);
  EXPECT_EQ(loads().size(), loadsBefore) << "nothing is loaded before two seconds have passed";
  runUntilIn(kBedroom);
  ASSERT_EQ(loads().size(), loadsBefore + 1);
  EXPECT_TRUE(loads().back().async);
  EXPECT_NEAR(loads().back().time, pressed + 2, 2 * kFrame);
  EXPECT_EQ(savingLines(), linesBefore + 1) << "the room was saved once";
  EXPECT_EQ(writesOf(fileOf(kLivingRoom)), 1u);

  run(1.1f);
  EXPECT_TRUE(curtain().isOpen());
  EXPECT_EQ(playingMusic(), tune) << "the living room's tune plays on, alone";
  expectNothingStuck();
}

TEST_F(RoomsThroughDoorsTest, EveryRoomComesBackAsTheChildLeftIt) {
  drag(at2("Teddy"), kLivingRoomFloor);
  walkThroughTheDoor();
  ASSERT_EQ(activeScene(), kBedroom);
  EXPECT_EQ(parentOf("Dino"), "Point3") << "a first visit: the bedroom as it was made";
  drag(at2("Dino"), kBedroomFloor);
  expectOnTheFloor("Dino", kBedroomFloor);

  walkThroughTheDoor();
  ASSERT_EQ(activeScene(), kLivingRoom);
  expectOnTheFloor("Teddy", kLivingRoomFloor);
  EXPECT_FALSE(door().isOpen()) << "the door is shut behind the child";
  EXPECT_GT(cameraX(), 15) << "the room is still slid to its door";

  walkThroughTheDoor();
  ASSERT_EQ(activeScene(), kBedroom);
  expectOnTheFloor("Dino", kBedroomFloor);
  EXPECT_EQ(writesOf(fileOf(kLivingRoom)), 2u);
  EXPECT_EQ(writesOf(fileOf(kBedroom)), 1u);
  expectNothingStuck();
}

TEST_F(RoomsThroughDoorsTest, TheBackKeySavesBeforeItLoadsAndASecondPressDoesNothing) {
  // The selection screen is not the point here: the key is sent to the bedroom instead.
  enter([&] { component<BackButtonScript>("BackKey").goToSceneName = kBedroom; });
  waitForRestore();
  drag(at2("Teddy"), kLivingRoomFloor);
  engine::clearWrittenFiles();
  const size_t linesBefore = savingLines();
  loadsBefore = loads().size();

  input().beginFrame();
  input().key(engine::KeyCode::Escape, true);
  world.step(kFrame);
  EXPECT_EQ(savingLines(), linesBefore + 1);
  ASSERT_EQ(writesOf(fileOf(kLivingRoom)), 1u);
  ASSERT_EQ(loads().size(), loadsBefore + 1);
  EXPECT_TRUE(loads().back().async);
  EXPECT_EQ(loads().back().outcome, "pending") << "saved while the bedroom had not begun to come";
  EXPECT_EQ(activeScene(), kLivingRoom);
  ASSERT_TRUE(saved());
  const size_t teddy = savedIndexOf("Teddy");
  EXPECT_NEAR(saved()->arrayOfPositionsX[teddy], kLivingRoomFloor.x, 1e-4);

  input().beginFrame();
  input().key(engine::KeyCode::Escape, false);
  input().key(engine::KeyCode::Back, true);  // the phone's own key, while the load runs
  world.step(kFrame);
  input().beginFrame();
  input().key(engine::KeyCode::Back, false);
  runUntilIn(kBedroom);
  EXPECT_EQ(loads().size(), loadsBefore + 1);
  EXPECT_EQ(savingLines(), linesBefore + 1);
  EXPECT_EQ(writesOf(fileOf(kLivingRoom)), 1u);
  waitForRestore();
  expectNothingStuck();
}

// A way out to a scene that is not made yet: saving for leaving has locked every locker, then
// the child stays. What the open fridge holds is theirs again, shown and free to take.
TEST_F(RoomsThroughDoorsTest, AWayOutThatLeadsNowhereGivesBackWhatTheOpenFridgeHolds) {
  struct Case {
    const char* name;
    std::function<void()> tryToLeave;
  };
  const Case cases[] = {
      {"the door",
       [&] {
         openTheDoor();
         pressNext();
         run(DoorScripts::kLoadDelaySeconds + 0.2f);
         ASSERT_TRUE(lastLoadFailed());
         run(1.1f);  // the curtain opens again
       }},
      {"the back key",
       [&] {
         input().beginFrame();
         input().key(engine::KeyCode::Escape, true);
         world.step(kFrame);
         input().beginFrame();
         input().key(engine::KeyCode::Escape, false);
         world.step(kFrame);
         ASSERT_TRUE(lastLoadFailed());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter([&] {
      component<DoorScripts>("DoorToBedroom").nextSceneName = kNowhere;
      component<BackButtonScript>("BackKey").goToSceneName = kNowhere;
    });
    waitForRestore();
    loadsBefore = loads().size();
    panTo(18);
    tap({18, 0});  // the fridge's closed door
    ASSERT_EQ(component<LockerObject>("Fridge").CurrentState(), lockerState::open);
    const size_t linesBefore = savingLines();

    c.tryToLeave();
    EXPECT_EQ(savingLines(), linesBefore + 1);
    EXPECT_EQ(activeScene(), kLivingRoom);
    ASSERT_TRUE(curtain().isOpen());
    panTo(18);
    ASSERT_NE(world.find("Milk"), nullptr) << "the fridge's inside is shown again";
    EXPECT_TRUE(component<Interactable>("Cheese").isAllowToDrag);
    const Vec2 cheesePlace = at2("Cheese");
    drag(cheesePlace, {22, -0.6f});
    EXPECT_EQ(parentOf("Cheese"), "CounterTop") << "and taken out";
    expectNothingStuck();
  }
}

}  // namespace
}  // namespace game::scenario_test
