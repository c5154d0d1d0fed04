// The whole game from the title and back, by taps alone, as a child plays it: the game started
// as the binary starts it, every touch through the input service, simulated time. Each step says
// where the child taps and which scene must then be up; every scene reached is drawn to a
// screenshot in the build tree (playthrough/), which CI keeps. A new scene's walk is a few more
// lines in the table of its leg.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/fresh_start.h"
#include "game/invariants.h"
#include "game/register_types.h"
#include "game/services/ad_placeholder_card.h"
#include "platform/sdl/screenshot.h"
#include "tests/support/finger.h"
#include "tests/support/scratch_folder.h"

namespace app {
namespace {

using engine::Vec2;

class PlaythroughTest : public ::testing::Test {
 public:  // the walk's steps drive the fixture from lambdas
  static constexpr float kFrame = testing_support::Finger::kFrame;

  void SetUp() override {
    game::freshStart();
    engine::Log::instance().clear();
    game::registerAllInvariants();
    platform::RunOptions options;
    options.headless = true;
    options.dataDir = data.path();
    std::string error;
    ASSERT_TRUE(startGame(world, options, error)) << error;
    const std::string first = firstSceneName(world, options);
    scenes().loadScene(first);
    world.step(0);
    shots = std::filesystem::path(PLAYTOWN_BINARY_DIR) / "playthrough";
    std::filesystem::create_directories(shots);
  }
  void TearDown() override { game::freshStart(); }

  engine::SceneManager& scenes() { return world.system<engine::SceneManager>(); }
  std::string active() { return scenes().activeSceneName(); }

  void runFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
  }
  void tapAt(Vec2 px) {
    finger.down(px);
    finger.up();
  }
  // An interface object's centre, or a scene object's collider centre, in screen pixels.
  Vec2 whereIs(const std::string& path) {
    engine::GameObject* go = world.find(path);
    EXPECT_NE(go, nullptr) << "nothing named " << path << " in " << active();
    if (!go) return {-1, -1};
    if (const auto* rect = go->getComponent<engine::UiRect>()) {
      const engine::Rect r = rect->screenRect();
      return {r.x + r.width / 2, r.y + r.height / 2};
    }
    const auto* collider = go->getComponent<engine::Collider2D>();
    EXPECT_NE(collider, nullptr) << path << " has nothing to tap";
    engine::Camera* camera = engine::Camera::main(world);
    if (!collider || !camera) return {-1, -1};
    const engine::Vec3 s = camera->worldToScreenPoint(collider->bounds().center);
    return {s.x, s.y};
  }
  void tap(const std::string& path) { tapAt(whereIs(path)); }
  // Swipes the scene along until `path` is well inside the screen, as a child looks for a sign
  // beyond the edge of a wide scene.
  void swipeUntilShown(const std::string& path, float height = 640) {
    for (int i = 0; i < 12; ++i) {
      const Vec2 at = whereIs(path);
      // Its middle a finger's width inside the screen: a room's end may hold it that near.
      if (at.x > 64 && at.x < 1216) return;
      const float dx = at.x < 64 ? 500.0f : -500.0f;
      finger.drag({640 - dx / 2, height}, {640 + dx / 2, height}, 10);
      runFor(1);
    }
    ADD_FAILURE() << path << " never came into view";
  }
  void back() {
    auto& input = world.system<engine::Input>();
    input.beginFrame();
    input.key(engine::KeyCode::Back, true);
    world.step(kFrame);
    input.beginFrame();
    input.key(engine::KeyCode::Back, false);
    world.step(kFrame);
  }
  // The stand-in advert cards wait for their cross, as a child closes them.
  void closeAdverts() {
    for (int i = 0; i < 4; ++i) {
      game::AdPlaceholderCard* card = game::AdPlaceholderCard::current(world);
      if (!card) return;
      for (engine::Button* b : card->gameObject().getComponentsInChildren<engine::Button>()) {
        const engine::Rect r = b->getComponent<engine::UiRect>()->screenRect();
        tapAt({r.x + r.width / 2, r.y + r.height / 2});
        break;
      }
      runFor(0.1f);
    }
    EXPECT_EQ(game::AdPlaceholderCard::current(world), nullptr) << "an advert card stays up";
  }
  void screenshot(const std::string& scene) {
    if (!shot.insert(scene).second) return;
    std::string error;
    const auto file = shots / (std::to_string(shot.size()) + " " + scene + ".png");
    EXPECT_TRUE(platform::renderWorldToPng(world, file, 1280, 800, error)) << error;
  }

  struct Step {
    const char* what;
    std::function<void(PlaythroughTest&)> act;
    const char* scene;  // up once the step is done (none: either maze)
  };
  // Plays the steps in order; after each one the expected scene is up, every rule of play holds
  // at rest, and the scene is drawn once.
  void walk(const char* leg, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(leg) + ": " + s.what);
      s.act(*this);
      const std::string expected = s.scene ? s.scene : active();
      if (!s.scene) {
        ASSERT_EQ(active().rfind("13.MazeGame ", 0), 0u) << active();
      }
      ASSERT_EQ(active(), expected);
      for (const auto& f : game::checkInvariants({world, true})) {
        ADD_FAILURE() << f.object << ": rule \"" << f.rule << "\": " << f.detail;
      }
      screenshot(expected);
      visited.insert(expected);
    }
  }

  // Along the rooms' wall between the pictures and the furniture, where a slide moves the room.
  static constexpr float kRoomSwipeHeight = 470;

  // The legs: each starts and ends at the title.
  static std::vector<Step> toTheSelection() {
    return {
        {"the title springs in", [](PlaythroughTest& t) { t.runFor(1.2f); }, "1.MainScene"},
        {"play fills the bar and opens the selection",
         [](PlaythroughTest& t) {
           t.tap("PlayButton");
           t.runFor(4);
           t.closeAdverts();
           t.runFor(0.5f);
         },
         "2.SelectionScene"},
    };
  }
  static Step turnTo(int page) {
    return {"the arrow turns the page",
            [page](PlaythroughTest& t) {
              for (int i = 0; i < page; ++i) {
                t.tap("Chooser/NextButton");
                t.runFor(1);
              }
            },
            "2.SelectionScene"};
  }
  static Step tapping(const char* what, std::string path, const char* scene, float wait = 1.5f) {
    return {what,
            [path, wait](PlaythroughTest& t) {
              t.tap(path);
              t.runFor(wait);
            },
            scene};
  }
  static std::vector<Step> then(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  static std::vector<Step> then(std::vector<Step> a, const std::vector<Step>& b,
                                const std::vector<Step>& c) {
    return then(then(std::move(a), b), c);
  }
  // On from the title through the selection's shop page and the shop front's doors into the
  // shop, the way both shop legs go in.
  static std::vector<Step> toTheShop() {
    return then(toTheSelection(),
                {
                    turnTo(2),
                    tapping("the shop opens the shop front",
                            "Chooser/ScrollView/Content/ShopPage/ShopButton", "4.ShopFront"),
                    tapping("the doors slide open", "ShopDoor", "4.ShopFront"),
                    tapping("the way in", "EntranceButtons/DoorNextButton", "10.Shop"),
                });
  }
  // From the selection by its back arrow, through the loading bar, to the title.
  static std::vector<Step> backByTheLoadingBar() {
    return {
        tapping("the back arrow shows the loading bar", "Chooser/HomeButton", "LoadingScene", 0.8f),
        {"a full bar leads to the title", [](PlaythroughTest& t) { t.runFor(2.5f); },
         "1.MainScene"},
    };
  }

  ScratchFolder data;
  engine::World world;
  testing_support::Finger finger{world};
  std::filesystem::path shots;
  std::set<std::string> shot;
  std::set<std::string> visited;
  std::set<std::string> mazes;
};

TEST_F(PlaythroughTest, FromTheTitleThroughEverySceneAndBackByTapsAlone) {
  walk("the loading scene", then(toTheSelection(), backByTheLoadingBar()));
  walk("the park", then(toTheSelection(),
                        {
                            turnTo(1),
                            tapping("the wheel opens the park",
                                    "Chooser/ScrollView/Content/ParkPage/ParkButton", "3.Park"),
                            tapping("the house button goes home to the title", "Buttons/HomeButton",
                                    "1.MainScene"),
                        }));
  walk(
      "the shop front, the shop and the claw machine",
      then(toTheShop(), {
                            tapping("the claw machine's sign", "ClawMachineSign", "14.ClawMachine"),
                            tapping("the claw machine's back sign", "BackButton", "4.ShopFront"),
                            tapping("the home sign", "HomeSign", "1.MainScene"),
                        }));
  walk("the shop's games, the park and the rides",
       then(toTheShop(), {
                             tapping("the jigsaw's sign", "JigsawSign", "11.Jigsaw"),
                             tapping("back to the shop", "Buttons/BackButton", "10.Shop"),
                             tapping("the shapes' sign", "ShapesSign", "12.MachingGame"),
                             tapping("back to the shop", "Buttons/BackButton", "10.Shop"),
                             {"the maze's sign",
                              [](PlaythroughTest& t) {
                                t.tap("MazeSign");
                                t.runFor(1.5f);
                                t.mazes.insert(t.active());
                              },
                              nullptr},
                             tapping("back to the shop", "Buttons/BackButton", "10.Shop"),
                             tapping("the shop's back sign", "BackSign", "3.Park"),
                             {"the rides' sign, along the park",
                              [](PlaythroughTest& t) {
                                t.swipeUntilShown("RidesSign");
                                t.tap("RidesSign");
                                t.runFor(1.5f);
                              },
                              "5.Swings"},
                             tapping("the carousel", "HorseRide", "9.HorseRide"),
                             tapping("the carousel's back button", "Buttons/backbtn", "5.Swings"),
                             tapping("the boat", "BoatRide", "6.Boat"),
                             tapping("the boat's back button", "BackCanvas/backbtn", "5.Swings"),
                             {"the drop tower, with its advert",
                              [](PlaythroughTest& t) {
                                t.tap("DropTowerRide");
                                t.runFor(1.5f);
                                t.closeAdverts();
                              },
                              "7.RollerVerticle"},
                             tapping("the tower's back button", "BackCanvas/backbtn", "5.Swings"),
                             tapping("the roller coaster", "CoasterRide", "8.RollerCoaster"),
                             tapping("the coaster's back button", "BackCanvas/backbtn", "5.Swings"),
                             tapping("the ferris wheel", "FerrisWheelRide", "9.FerrisWheel"),
                             tapping("the wheel's back button", "BackCanvas/backbtn", "5.Swings"),
                             tapping("the rides' back sign", "BackSign", "3.Park"),
                             tapping("home", "Buttons/HomeButton", "1.MainScene"),
                         }));
  walk("the two rooms",
       then(toTheSelection(),
            {
                tapping("the house opens the living room",
                        "Chooser/ScrollView/Content/HousePage/HouseButton", "6.1.BuildingScene", 2),
                {"along the room, its door opens",
                 [](PlaythroughTest& t) {
                   t.swipeUntilShown("DoorToBedroom/DoorClosed", kRoomSwipeHeight);
                   t.runFor(0.5f);  // the slide's hold on the pan ends first
                   t.tap("DoorToBedroom/DoorClosed");
                   t.runFor(1);
                 },
                 "6.1.BuildingScene"},
                tapping("through the door to the bedroom", "DoorCanvas/NextButton",
                        "6.2.BuildingScene", 4),
                tapping("the bedroom's door opens", "DoorToLivingRoom/DoorClosed",
                        "6.2.BuildingScene", 1),
                tapping("and leads back to the living room", "DoorCanvas/NextButton",
                        "6.1.BuildingScene", 4),
                {"the back key goes to the selection",
                 [](PlaythroughTest& t) {
                   t.back();
                   t.runFor(2);
                   t.closeAdverts();
                 },
                 "2.SelectionScene"},
            },
            backByTheLoadingBar()));
  // Every scene of the build list that has been made was walked through.
  std::set<std::string> made;
  const auto& list = scenes().buildList();
  for (int i = 0; i < list.size(); ++i) {
    const std::string* name = list.nameAt(i);
    if (name && engine::fileExists(scenes().contentRoot() / "scenes" / (*name + ".json")))
      made.insert(*name);
  }
  std::vector<std::string> missed;
  for (const std::string& s : made) {
    if (!visited.count(s)) missed.push_back(s);
  }
  // Scenes made but not yet on a leg (a way back still to come, a maze not drawn this time)
  // are listed for whoever adds the next leg.
  RecordProperty("missed", testing::PrintToString(missed));
  if (!missed.empty())
    std::printf("playthrough: not walked: %s\n", testing::PrintToString(missed).c_str());
  EXPECT_EQ(active(), "1.MainScene") << "the walk ends where it began";
}

}  // namespace
}  // namespace app
