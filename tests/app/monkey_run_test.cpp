#include "app/monkey_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/field.h"
#include "engine/io/files.h"
#include "engine/scene/scene_manager.h"
#include "game/invariants.h"
#include "tests/support/scratch_folder.h"

namespace app {
namespace {

class MonkeyRunTest : public ::testing::Test {
 protected:
  platform::RunOptions options(uint64_t seed, float seconds) {
    platform::RunOptions o;
    o.headless = true;
    o.monkeySeed = seed;
    o.seconds = seconds;
    o.scene = "6.1.BuildingScene";
    o.dataDir = scratch.path() / "data";
    o.contentDir = PLAYTOWN_SOURCE_DIR "/content";
    return o;
  }
  void TearDown() override { game::removeInvariant(kTestRule); }

  static constexpr const char* kTestRule = "test: the teddy breaks a rule in frame 40";
  ScratchFolder scratch;
};

TEST_F(MonkeyRunTest, PlaysTheSceneAndReportsWhatItPlayed) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(runMonkey(options(2, 5)), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("monkey: seed 2, \"6.1.BuildingScene\": 5 s, "), std::string::npos) << out;
  EXPECT_NE(out.find("monkey: seed 2 held every rule over 1 scene: "), std::string::npos) << out;
  EXPECT_NE(out.find(" touches, "), std::string::npos) << out;
}

// A failure names the seed, the frame, the object and the rule, says how to play it again, and
// leaves the dump of that very frame.
TEST_F(MonkeyRunTest, ABrokenRuleStopsTheRunWithEverythingNeededToReplayIt) {
  long frameSeen = -1;
  game::addInvariant(kTestRule, [&](const game::InvariantContext& c, std::string_view rule,
                                    std::vector<game::InvariantFailure>& failures) {
    if (c.world.time().frameCount < 25) return;
    frameSeen = c.world.time().frameCount;
    failures.push_back({std::string(rule), "Teddy", "it was asked to"});
  });
  platform::RunOptions o = options(9, 30);
  o.dump = scratch.path() / "failed.json";
  testing::internal::CaptureStdout();
  EXPECT_EQ(runMonkey(o), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  // Frame 25: before this seed's back key leads on to the selection (frame 40).
  EXPECT_EQ(frameSeen, 25);
  EXPECT_NE(out.find("monkey: FAILED with seed 9 at frame 25, scene \"6.1.BuildingScene\""),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  Teddy: rule \"" + std::string(kTestRule) + "\": it was asked to"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("the last steps played:"), std::string::npos) << out;
  EXPECT_NE(out.find("again: ./dev monkey --seed 9 --scene \"6.1.BuildingScene\""),
            std::string::npos)
      << out;
  auto dump = nlohmann::json::parse(*engine::readWholeFile(*o.dump));
  EXPECT_EQ(dump["frame"], 25);
}

// A button of the scene's own that leads to another scene, as the title's play button will.
struct GoesToNext : engine::Component {
  static constexpr std::string_view kTypeName = "MonkeyTestGoesToNext";
  static void describe(engine::TypeBuilder<GoesToNext>& t) { t.method("Go", &GoesToNext::Go); }
  void Go() { world().system<engine::SceneManager>().loadScene("Next"); }
};

TEST_F(MonkeyRunTest, FollowsTheScenesOwnButtonsWhereTheyLead) {
  engine::typeInfoOf<GoesToNext>();
  scratch.write("content/build_list.json", R"(["Start", "Next"])");
  // A button over the whole screen: the first tap on it leaves.
  scratch.write("content/scenes/Start.json", R"({"scene": "Start", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "go", "name": "Go", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "Image"}, {"type": "MonkeyTestGoesToNext"},
        {"type": "Button", "fields": {"onClick": [
          {"target": {"ref": "go", "component": "MonkeyTestGoesToNext"}, "method": "Go"}]}}]}]}
  ]})");
  scratch.write("content/scenes/Next.json", R"({"scene": "Next", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}]}]})");
  platform::RunOptions o = options(4, 20);
  o.scene = "Start";
  o.contentDir = scratch.path() / "content";
  testing::internal::CaptureStdout();
  EXPECT_EQ(runMonkey(o), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("\"Start\": 20 s, "), std::string::npos) << out;
  EXPECT_NE(out.find("; followed the scene to \"Next\""), std::string::npos) << out;
}

// In each building scene a minute of play opens and closes the character bar and pulls
// characters off it and puts them back, with every rule (the characters' own among them) kept.
// One case per room keeps each within its time under the sanitizers.
class MonkeyBarTest : public MonkeyRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MonkeyBarTest, PlaysTheCharacterBarOfTheBuildingScene) {
  // A seed whose minute stays in each room and finds the bar there (others spend it on the
  // doors, the curtain or the back key, which leads on to the selection).
  const bool bedroom = std::string(GetParam()) == "6.2.BuildingScene";
  platform::RunOptions o = options(bedroom ? 1 : 13, 60);
  o.scene = GetParam();
  o.dump = scratch.path() / "monkey.json";
  testing::internal::CaptureStdout();
  EXPECT_EQ(runMonkey(o), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("held every rule"), std::string::npos) << out;
  const nlohmann::json state = nlohmann::json::parse(*engine::readWholeFile(*o.dump));
  long barPresses = 0, characterPicks = 0;
  for (const auto& e : state["events"]) {
    const std::string object = e["object"];
    const long n = e.value("count", 1L);
    if (e["event"] == "onClick" && object.ends_with("CharacterBarButton")) barPresses += n;
    if (e["event"] == "OnTouchDown" &&
        (object.ends_with("Mia") || object.ends_with("Leo") || object.ends_with("Sam") ||
         object.ends_with("Ana") || object.ends_with("Tom") || object.ends_with("Rosa"))) {
      characterPicks += n;
    }
  }
  EXPECT_GE(barPresses, 1) << "the bar's button";
  EXPECT_GE(characterPicks, 1) << "characters taken";
  const auto rules = game::invariantNames();
  EXPECT_NE(std::find(rules.begin(), rules.end(), "every character is on the bar or in the room"),
            rules.end());
}

INSTANTIATE_TEST_SUITE_P(Rooms, MonkeyBarTest,
                         ::testing::Values("6.1.BuildingScene", "6.2.BuildingScene"),
                         [](const auto& room) {
                           return std::string(room.param).substr(0, 3) == "6.1" ? "LivingRoom"
                                                                                : "Bedroom";
                         });

// From the ride selection the monkey follows the pictures into the carousel (seed 3 is a play
// that picks another ride first and comes back for it), with every rule kept; the rate-us
// prompt's way out of the game never opens without a grown-up.
TEST_F(MonkeyRunTest, PlaysTheRideSelectionIntoTheCarousel) {
  platform::RunOptions o = options(3, 60);
  o.scene = "5.Swings";
  testing::internal::CaptureStdout();
  EXPECT_EQ(runMonkey(o), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("held every rule"), std::string::npos) << out;
  EXPECT_NE(out.find("; followed the scene to \"9.HorseRide\""), std::string::npos) << out;
  const auto rules = game::invariantNames();
  for (const char* rule :
       {"no seated character is left on a stopped ride out of reach", "nothing leaves the game"}) {
    EXPECT_NE(std::find(rules.begin(), rules.end(), rule), rules.end()) << rule;
  }
}

// Minutes in the bedroom, whose door to the living room is in view as it opens: over a few
// seeds the monkey swaps the bathroom doors, goes through the door into the living room and
// presses the back key, whose scene is not made yet, with every rule kept in both rooms, the
// frame of each arrival included. Seeds are tried until all of it has happened, so the test does
// not hang on what one seed happens to do in rooms that keep changing; the first, 2, does all
// of it in the rooms as they are now, which keeps the run short under the sanitizers.
TEST_F(MonkeyRunTest, GoesThroughTheDoorsAndPressesBackKeepingEveryRule) {
  std::map<std::string, long> seen;
  auto allSeen = [&] {
    return seen["next"] >= 1 && seen["followed"] >= 1 && seen["SwapTheDoors"] >= 1 &&
           seen["GoBack"] >= 1;
  };
  for (uint64_t seed = 2; seed <= 13 && !allSeen(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    platform::RunOptions o = options(seed, 60);
    o.scene = "6.2.BuildingScene";
    o.dump = scratch.path() / "monkey.json";
    testing::internal::CaptureStdout();
    EXPECT_EQ(runMonkey(o), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(out.find("held every rule"), std::string::npos) << out;
    if (out.find("; followed the scene to \"6.1.BuildingScene\"") != std::string::npos) {
      ++seen["followed"];
    }
    const nlohmann::json state = nlohmann::json::parse(*engine::readWholeFile(*o.dump));
    for (const auto& e : state["events"]) {
      const std::string object = e["object"];
      const std::string event = e["event"];
      const long n = e.value("count", 1L);
      if (event == "onClick" && object.ends_with("NextButton")) seen["next"] += n;
      if (event == "SwapTheDoors" || event == "GoBack") seen[event] += n;
    }
  }
  EXPECT_TRUE(allSeen()) << "the door's button " << seen["next"] << ", into the living room "
                         << seen["followed"] << ", the bathroom " << seen["SwapTheDoors"]
                         << ", the back key " << seen["GoBack"];
  const auto rules = game::invariantNames();
  for (const char* rule : {"a way out, once begun, leaves once",
                           "the curtain never stays shut over a scene one can play",
                           "one background tune at a time"}) {
    EXPECT_NE(std::find(rules.begin(), rules.end(), rule), rules.end()) << rule;
  }
}

TEST_F(MonkeyRunTest, ASceneThatCannotBeLoadedIsAnError) {
  platform::RunOptions o = options(1, 1);
  o.scene = "4.Nowhere";
  testing::internal::CaptureStderr();
  EXPECT_EQ(runMonkey(o), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot load scene \"4.Nowhere\""),
            std::string::npos);
}

}  // namespace
}  // namespace app
