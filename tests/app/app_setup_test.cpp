/*
 * Checks how a game comes up: which scene it opens with, and what startGame leaves behind in a
 * fresh World. Scene choice is tried against content folders written for each case, while start-up
 * is judged by the world's own systems and by the Analytics service. That service is reached
 * statically rather than through a World, so the tests that call startGame end by clearing it.
 */
#include "app/app_setup.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/net/web_access.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "game/services/analytics.h"
#include "game/services/analytics_file.h"
#include "game/services/outside_links.h"
#include "game/services/stand_in_ads.h"
#include "tests/support/scratch_folder.h"

namespace app {
namespace {

struct FirstSceneCase {
  const char* what;
  std::vector<const char*> made;  // scenes with a file
  const char* expected;
};

TEST(AppSetupTest, GameOpensAtTheTitleElseTheLivingRoomElseTheFirstSceneMade) {
  const FirstSceneCase cases[] = {
      {"the title once it exists",
       {"1.MainScene", "4.ShopFront", "6.1.BuildingScene"},
       "1.MainScene"},
      {"no title: the living room, not an earlier park scene",
       {"4.ShopFront", "6.1.BuildingScene"},
       "6.1.BuildingScene"},
      {"neither: the first one made", {"4.ShopFront", "3.Park"}, "4.ShopFront"},
      {"nothing made", {}, ""},
  };
  for (const FirstSceneCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so scene files from an earlier case cannot count as made.
    ScratchFolder content;
    // All five names are listed in every case; only the files written below differ. 4.ShopFront
    // stands ahead of 3.Park here, so the third case would fail if names were sorted: 3.Park would
    // win.
    content.write(
        "build_list.json",
        R"(["1.MainScene", "2.SelectionScene", "4.ShopFront", "3.Park", "6.1.BuildingScene"])");
    for (const char* name : c.made) {
      content.write(std::string("scenes/") + name + ".json",
                    std::string(R"({"scene": ")") + name + R"(", "objects": []})");
    }
    engine::World world;
    world.system<engine::SceneManager>().setContentRoot(content.path());
    EXPECT_EQ(firstSceneName(world, platform::RunOptions{}), c.expected);
  }
}

TEST(AppSetupTest, SceneNamedByTheOptionsWins) {
  engine::World world;
  platform::RunOptions options;
  options.scene = "3.Park";
  EXPECT_EQ(firstSceneName(world, options), "3.Park");
}

TEST(AppSetupTest, AnalyticsGoToTheDataFolderCutToItsLastDaysAsTheGameStarts) {
  ScratchFolder data;
  // Written before startGame, because the trimming happens during the start.
  data.write(game::AnalyticsFile::kFileName,
             "{\"time\":\"2000-01-01T00:00:00Z\",\"event\":\"design\",\"id\":\"old\"}\n");
  platform::RunOptions options;
  options.dataDir = data.path();
  engine::World world;
  std::string error;
  ASSERT_TRUE(startGame(world, options, error)) << error;
  // The cast gives null if some other kind of service was installed, so it is checked before use.
  auto* file = dynamic_cast<game::AnalyticsFile*>(game::Analytics::service());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->filePath(), data / game::AnalyticsFile::kFileName);
  // The file must still exist but be empty: a missing file reads as no value, which does not equal
  // "".
  EXPECT_EQ(engine::readWholeFile(file->filePath()), "") << "the old line went at start";
  game::Analytics::init();
  game::Analytics::LogEvent("Ad is not come", "Ad is not come", 1);
  const std::string line = engine::readWholeFile(file->filePath()).value_or("");
  // The three arguments are joined with colons into one id; the closing brace in the pattern also
  // pins id as the line's last field.
  EXPECT_NE(line.find(R"("id":"Ad is not come:Ad is not come:1"})"), std::string::npos) << line;
  game::Analytics::setService(nullptr);
}

TEST(AppSetupTest, AHeadlessRunOpensNoLinkAndReachesNoNetworkButALocalPromotionServer) {
  ScratchFolder data;
  platform::RunOptions options;
  options.headless = true;
  options.dataDir = data.path();
  engine::World world;
  std::string error;
  ASSERT_TRUE(startGame(world, options, error)) << error;
  EXPECT_EQ(game::AdServices::video(), &game::StandInAds::of(world).video());
  EXPECT_TRUE(game::StandInAds::of(world).cardsShown());
  auto& web = engine::WebAccess::of(world);
  EXPECT_EQ(web.reachabilityFor("https://promo.playtown.invalid/"),
            engine::NetworkReachability::None);
  EXPECT_EQ(web.reachabilityFor("http://127.0.0.1:9/"), engine::NetworkReachability::None)
      << "a headless run without --promo-server fetches nothing at all";

  // The same address that gave None above gives Some here, and only the promotionServer option has
  // changed.
  engine::World served;
  options.promotionServer = "http://127.0.0.1:9";
  ASSERT_TRUE(startGame(served, options, error)) << error;
  EXPECT_EQ(engine::AppContext::of(served).settings().promotionBaseUrl, "http://127.0.0.1:9");
  EXPECT_EQ(engine::WebAccess::of(served).reachabilityFor("http://127.0.0.1:9/"),
            engine::NetworkReachability::Some);
  game::Analytics::setService(nullptr);
}

}  // namespace
}  // namespace app
