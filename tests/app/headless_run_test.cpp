#include "app/headless_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/io/files.h"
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

}  // namespace
}  // namespace app
