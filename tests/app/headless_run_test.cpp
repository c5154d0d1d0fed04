#include "app/headless_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/setup/engine_setup.h"
#include "game/register_types.h"
#include "game/scenes/scene_state_saver.h"
#include "tests/support/scratch_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class HeadlessRunTest : public ::testing::Test {
 protected:
  platform::RunOptions options(const char* scene) {
    platform::RunOptions o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = dir / "data";
    o.contentDir = PLAYTOWN_SOURCE_DIR "/content";
    o.dump = dir / "state.json";
    return o;
  }
  nlohmann::json dump() {
    return nlohmann::json::parse(*engine::readWholeFile(dir / "state.json"));
  }
  static const nlohmann::json* objectNamed(const nlohmann::json& state, const std::string& name) {
    for (const auto& o : state["objects"]) {
      if (o["name"] == name) return &o;
    }
    return nullptr;
  }
  ScratchFolder scratch;
  const fs::path& dir = scratch.path();
};

TEST_F(HeadlessRunTest, CommittedLivingRoomPlayEndsWithTheArrangementTheChildMade) {
  platform::RunOptions o = options("6.1.BuildingScene");
  o.inputScript = PLAYTOWN_SOURCE_DIR "/content/scripts/living_room_play.txt";
  ASSERT_EQ(runHeadless(o), 0);
  nlohmann::json state = dump();
  EXPECT_EQ(state["scene"], "6.1.BuildingScene");
  EXPECT_GT(state["time"].get<double>(), 5.0);

  const nlohmann::json* teddy = objectNamed(state, "Teddy");
  ASSERT_NE(teddy, nullptr);
  EXPECT_EQ((*teddy)["path"], "Teddy") << "off the sofa, at the scene root";
  EXPECT_NEAR((*teddy)["position"][1].get<double>(), -3.8, 0.01);
  ASSERT_TRUE(teddy->contains("colliderBounds"));
  EXPECT_NEAR((*teddy)["colliderBounds"][0]["center"][1].get<double>(), -3.8, 0.01);
  EXPECT_NEAR((*teddy)["colliderBounds"][0]["extents"][0].get<double>(), 0.54, 0.01);

  const nlohmann::json* apple = objectNamed(state, "Apple");
  ASSERT_NE(apple, nullptr);
  EXPECT_NEAR((*apple)["position"][1].get<double>(), -3.6, 0.01) << "fell to the floor";

  const nlohmann::json* ball = objectNamed(state, "Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ((*ball)["path"], "Rug/Point1/Ball");

  const nlohmann::json* cup = objectNamed(state, "Cup");
  ASSERT_NE(cup, nullptr);
  EXPECT_EQ((*cup)["path"], "ChairRight/Seat/Point1/Cup");

  const nlohmann::json* camera = objectNamed(state, "Main Camera");
  EXPECT_NEAR((*camera)["position"][0].get<double>(), 2, 0.01) << "the room was slid right";

  bool pickSound = false;
  for (const auto& s : state["sounds"]) pickSound |= s["clip"] == "pick_up";
  EXPECT_TRUE(pickSound);
}

// A run ends as the window closes: the living room is saved in the run's data folder, and the
// next run with that folder finds every prop where the first one left it.
TEST_F(HeadlessRunTest, TheNextRunWithTheSameDataFolderFindsThePropsWhereTheLastOneLeftThem) {
  platform::RunOptions first = options("6.1.BuildingScene");
  first.inputScript = PLAYTOWN_SOURCE_DIR "/content/scripts/living_room_play.txt";
  ASSERT_EQ(runHeadless(first), 0);
  const fs::path saved = dir / "data" / "6.1.BuildingScene.dat";
  ASSERT_TRUE(fs::exists(saved));
  const nlohmann::json left = dump();
  bool reported = false;
  for (const auto& f : left["filesWritten"]) reported |= f == saved.string();
  EXPECT_TRUE(reported) << "the dump lists the saved scene among the files written";

  platform::RunOptions second = options("6.1.BuildingScene");
  second.seconds = 1.5f;  // the arrangement comes back a second after the scene starts
  ASSERT_EQ(runHeadless(second), 0);
  const nlohmann::json found = dump();
  for (const char* prop : {"Teddy", "Apple", "Ball", "Cup", "Main Camera"}) {
    SCOPED_TRACE(prop);
    const nlohmann::json* before = objectNamed(left, prop);
    const nlohmann::json* after = objectNamed(found, prop);
    ASSERT_TRUE(before && after);
    EXPECT_EQ((*after)["path"], (*before)["path"]);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR((*after)["position"][axis].get<double>(),
                  (*before)["position"][axis].get<double>(), 1e-4);
    }
  }
  EXPECT_NE(objectNamed(found, "Cup"), nullptr);
  EXPECT_EQ((*objectNamed(found, "Cup"))["path"], "ChairRight/Seat/Point1/Cup");
}

// The committed characters script: Mia dressed at the rack, given the car and seated in the
// armchair, where she waves beside Leo (CTest's CharactersPlayScreenshot keeps the picture of that
// moment).
TEST_F(HeadlessRunTest, CommittedCharactersPlayEndsWithMiaDressedSeatedWavingWithTheCar) {
  platform::RunOptions o = options("6.1.BuildingScene");
  o.inputScript = PLAYTOWN_SOURCE_DIR "/content/scripts/characters_play.txt";
  ASSERT_EQ(runHeadless(o), 0);
  nlohmann::json state = dump();

  const nlohmann::json* mia = objectNamed(state, "Mia");
  ASSERT_NE(mia, nullptr);
  EXPECT_EQ((*mia)["path"], "Armchair/Seat/Point1/Mia");
  EXPECT_EQ((*mia)["animator"]["state"], "character_wave");
  for (const auto& c : (*mia)["components"]) {
    if (c["type"] == "CharacterManager") {
      EXPECT_EQ(c["fields"]["currentDressNumber"], 2) << "the overalls";
    }
  }
  const nlohmann::json* car = objectNamed(state, "Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ((*car)["path"],
            "Armchair/Seat/Point1/Mia/Upper/LeftArm_0/LeftArm_1/LeftArm_3/LeftHand/LeftHold/Car");
  EXPECT_GT((*car)["position"][1].get<double>(), -1.2) << "held up in the waving hand";

  // Leo stands beside her at rest.
  const nlohmann::json* leo = objectNamed(state, "Leo");
  ASSERT_NE(leo, nullptr);
  EXPECT_EQ((*leo)["path"], "Leo");
  EXPECT_EQ((*leo)["animator"]["state"], "character_idle");

  // The overalls came off the rack; Mia's party dress lies folded on the floor.
  const nlohmann::json* swapped = objectNamed(state, "Cloth2");
  ASSERT_NE(swapped, nullptr);
  EXPECT_EQ((*swapped)["path"], "Cloth2");
  EXPECT_NEAR((*swapped)["position"][1].get<double>(), -3.6, 0.01);
  EXPECT_EQ((*swapped)["position"][2].get<double>(), 0);
  EXPECT_FALSE(state["itemMover"]["cameraStop"].get<bool>());
}

// The committed script with two fingers, a cancel in the middle of a drag and dumps mid-run.
TEST_F(HeadlessRunTest, CommittedTwoFingerScriptCancelsMidDragAndDumpsMidRun) {
  platform::RunOptions o = options("6.1.BuildingScene");
  o.inputScript = PLAYTOWN_SOURCE_DIR "/content/scripts/two_fingers_cancel.txt";
  ASSERT_EQ(runHeadless(o), 0);
  auto read = [&](const char* name) {
    return nlohmann::json::parse(*engine::readWholeFile(dir / name));
  };
  auto layerOf = [](const nlohmann::json& object) {
    for (const auto& c : object["components"]) {
      if (c["type"] == "SpriteRenderer") return c["fields"]["sortingLayerName"].get<std::string>();
    }
    return std::string();
  };
  auto expectAt = [](const nlohmann::json& object, double x, double y) {
    EXPECT_NEAR(object["position"][0].get<double>(), x, 1e-3) << object["path"];
    EXPECT_NEAR(object["position"][1].get<double>(), y, 1e-3) << object["path"];
    EXPECT_EQ(object["position"][2].get<double>(), 0) << object["path"];
  };

  // Mid-drag: the first finger carries the teddy; the second finger moved nothing.
  nlohmann::json mid = read("two_fingers_mid_drag.json");
  EXPECT_EQ(mid["itemMover"],
            nlohmann::json({{"selectedItem", "Teddy"}, {"stop", true}, {"cameraStop", true}}));
  expectAt(*objectNamed(mid, "Teddy"), -9, -3.4);
  EXPECT_EQ(layerOf(*objectNamed(mid, "Teddy")), "Drag_Layer");
  expectAt(*objectNamed(mid, "Ball"), -6.5, -4);
  const nlohmann::json* rug = objectNamed(mid, "Rug");
  ASSERT_TRUE(rug->contains("animator"));
  EXPECT_EQ((*rug)["animator"]["state"], "rug_still");

  // Mid-fall: the apple dropped in the air is on its way down to the floor.
  nlohmann::json falling = read("two_fingers_apple_falling.json");
  const nlohmann::json* apple = objectNamed(falling, "Apple");
  ASSERT_TRUE(apple->contains("tweens")) << *apple;
  ASSERT_EQ((*apple)["tweens"].size(), 1u);
  EXPECT_EQ((*apple)["tweens"][0]["kind"], "moveY");
  EXPECT_NEAR((*apple)["tweens"][0]["timeLeft"].get<double>(), 0.5 - 0.2 + 1.0 / 60, 0.02);
  EXPECT_EQ(layerOf(*apple), "Drag_Layer") << "until it lands";

  // The end: the cancelled drag dropped the teddy where the finger was last seen; nothing is
  // held and nothing stayed in the drag layer.
  nlohmann::json end = dump();
  EXPECT_EQ(end["itemMover"],
            nlohmann::json({{"selectedItem", nullptr}, {"stop", false}, {"cameraStop", false}}));
  const nlohmann::json* teddy = objectNamed(end, "Teddy");
  EXPECT_EQ((*teddy)["path"], "Teddy");
  expectAt(*teddy, -8.5, -3.9);
  EXPECT_EQ(layerOf(*teddy), "Default");
  expectAt(*objectNamed(end, "Apple"), -6.6, -3.6);
  EXPECT_EQ(layerOf(*objectNamed(end, "Apple")), "Default");
  EXPECT_FALSE(objectNamed(end, "Apple")->contains("tweens"));

  std::vector<std::string> teddyEvents;
  for (const auto& e : end["events"]) {
    if (e["object"] == "Teddy") teddyEvents.push_back(e["event"]);
  }
  EXPECT_EQ(teddyEvents, (std::vector<std::string>{"OnTouchDown", "OnTouchEnded"}));
  EXPECT_EQ(end["events"][0]["event"], "OnMouseDown");
  EXPECT_EQ(end["events"][0]["object"], "Main Camera");
}

TEST_F(HeadlessRunTest, ScriptDumpThatCannotBeWrittenFailsTheRun) {
  fs::path script = dir / "dump.txt";
  ASSERT_TRUE(engine::writeWholeFile(script, "wait 0.1\ndump no/such/folder/x.json\n"));
  platform::RunOptions o = options("6.1.BuildingScene");
  o.inputScript = script;
  EXPECT_NE(runHeadless(o), 0);
  EXPECT_FALSE(fs::exists(dir / "state.json"));
}

// File names are bytes; JSON text is UTF-8. A name that is not UTF-8 used to end the run with
// an uncaught JSON error at the final dump.
TEST_F(HeadlessRunTest, FileNamesThatAreNotUtf8StillGiveAReadableDump) {
  fs::path script = dir / "dump.txt";
  ASSERT_TRUE(engine::writeWholeFile(script, "wait 0.1\ndump mid\xff.json\nwait 0.1\n"));
  platform::RunOptions o = options("6.1.BuildingScene");
  o.inputScript = script;
  ASSERT_EQ(runHeadless(o), 0);
  EXPECT_TRUE(fs::exists(dir / "mid\xff.json"));
  const nlohmann::json state = dump();
  bool listed = false;
  for (const auto& f : state["filesWritten"]) {
    listed = listed || f.get<std::string>().ends_with("mid\xef\xbf\xbd.json");  // U+FFFD
  }
  EXPECT_TRUE(listed) << state["filesWritten"].dump();
}

TEST_F(HeadlessRunTest, BadInputEndsWithAClearStatusAndNoDump) {
  platform::RunOptions unknown = options("4.Shop");
  EXPECT_NE(runHeadless(unknown), 0);
  EXPECT_FALSE(fs::exists(dir / "state.json"));

  fs::path script = dir / "bad.txt";
  ASSERT_TRUE(engine::writeWholeFile(script, "down 1 2\nhop 3\n"));
  platform::RunOptions badScript = options("6.1.BuildingScene");
  badScript.inputScript = script;
  EXPECT_NE(runHeadless(badScript), 0);
  EXPECT_FALSE(fs::exists(dir / "state.json"));
}

// Restores one environment variable when the test ends.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(HeadlessRunTest, NoWritableDataFolderEndsTheRunNonZeroAndLeavesNothingBehind) {
  const fs::path blocker = dir / "a-file";  // a file where every folder should be made
  ASSERT_TRUE(engine::writeWholeFile(blocker, "x"));
  const fs::path started = dir / "started-here";
  fs::create_directory(started);
  const fs::path lastDir = fs::current_path();
  fs::current_path(started);
  ScopedVariable noEnvFolder("PLAYTOWN_DATA_DIR", "");
  ScopedVariable xdg("XDG_DATA_HOME", (blocker / "xdg").string());
  ScopedVariable home("HOME", (blocker / "home").string());
  engine::Log::instance().clear();

  platform::RunOptions o = options("6.1.BuildingScene");
  o.dataDir = blocker / "data";
  const int status = runHeadless(o);
  fs::current_path(lastDir);

  EXPECT_NE(status, 0);
  EXPECT_FALSE(fs::exists(dir / "state.json"));
  EXPECT_TRUE(fs::is_empty(started)) << "no stray data folder where the game was started";
  size_t errors = 0;
  for (const engine::LogRecord& r : engine::Log::instance().records()) {
    if (r.tag == "data") {
      ++errors;
      EXPECT_EQ(r.level, engine::LogLevel::Error);
      EXPECT_NE(r.text.find("without saving"), std::string::npos) << r.text;
    }
  }
  EXPECT_EQ(errors, 1u) << "one line says so";
}

}  // namespace

// The committed park script: the drag state and the park's shared memory show in the dumps.
TEST_F(HeadlessRunTest, CommittedParkScriptSeatsTwoChildrenAndKeepsTheArrangementForHome) {
  // The park's shared memory lasts as long as the process: start from a fresh launch's.
  engine::registerEngineModules();
  game::registerAllTypes();
  engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  std::string error;
  auto* record = engine::AssetStore::instance().load<game::SceneStateSaver>(
      nlohmann::json(std::string(game::SceneStateSaver::kDefaultPath)), error);
  ASSERT_NE(record, nullptr) << error;
  record->clear();
  platform::RunOptions o = options("3.Park");
  o.inputScript = PLAYTOWN_SOURCE_DIR "/content/scripts/park_play.txt";
  ASSERT_EQ(runHeadless(o), 0);
  nlohmann::json mid = nlohmann::json::parse(*engine::readWholeFile(dir / "park_mid_drag.json"));
  EXPECT_EQ(mid["sceneController"], nlohmann::json({{"selectedItem", "Sam"}, {"stop", true}}));

  nlohmann::json park =
      nlohmann::json::parse(*engine::readWholeFile(dir / "park_before_home.json"));
  EXPECT_EQ(park["sceneController"], nlohmann::json({{"selectedItem", nullptr}, {"stop", false}}));
  EXPECT_EQ((*objectNamed(park, "Sam"))["parent"], "BenchLeft/BenchLeftSeat2");
  EXPECT_EQ((*objectNamed(park, "Lily"))["parent"], "BenchRight/BenchRightSeat1");
  // The home button has led to the title, and the park's arrangement is kept for the next visit.
  nlohmann::json end = dump();
  std::vector<std::string> expected = {
      "BenchLeftSeat2", "PanelSlot2", "PanelSlot3", "BenchRightSeat1",
      "PanelSlot5",     "PanelSlot6", "",           ""};
  // Then the gate's tokens, the vending machine's goods, the glasses, the litter and the food,
  // each where the scene put it.
  for (int i = 0; i < 3; ++i) expected.push_back("");
  for (int i = 0; i < 4; ++i) expected.push_back("VendingMachine");
  for (int i = 0; i < 9; ++i) expected.push_back("");
  EXPECT_EQ(record->arrayOfObjectParentForPark, expected)
      << "saved by the home button, in the list's order";
  EXPECT_EQ(end["sceneLoads"].back()["buildIndex"], 0);
  EXPECT_EQ(end["sceneLoads"].back()["outcome"], "loaded") << "home is the title";
}

}  // namespace app
