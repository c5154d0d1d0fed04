// A restart of the game inside one process forgets what a run keeps in memory, as a fresh start
// of the app does.
#include "game/fresh_start.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/asset_store.h"
#include "game/input/camera_controller.h"
#include "game/register_types.h"
#include "game/scenes/scene_state_saver.h"
#include "game/services/ads_manager.h"
#include "game/shell/game_manager.h"
#include "game/shell/loading_scene.h"

namespace game {
namespace {

TEST(FreshStartTest, ForgetsTheRunsMemoryAsAFreshStartOfTheAppDoes) {
  registerAllTypes();
  engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  std::string error;
  // The pointer is kept across the restart and read again at the end, so freshStart() has to empty
  // this record in place: freeing it would leave the pointer dangling.
  auto* record = engine::AssetStore::instance().load<SceneStateSaver>(
      nlohmann::json(std::string(SceneStateSaver::kDefaultPath)), error);
  ASSERT_NE(record, nullptr) << error;

  // The fields set here all differ from what is checked after the restart, such as 4 against 0 for
  // AddCounter, so one that is forgotten fails its own check.
  GameManager::Instance().AddCounter = 4;
  GameManager::Instance().forRateUsCount = 2;
  GameManager::Instance().DollToBeGenerated.resize(3);
  GameManager::Instance().link = "https://example.org/app";
  AdsManager::FirstTimeFlag = true;
  LoadingScene::showRandomAd();
  LoadingScene::showRandomAd();
  CameraController::stop = true;
  record->arrayOfObjectParentForPark = {"BenchLeftSeat2"};

  freshStart();
  // Fetched after the restart, so the checks read the current instance whether it was reset or
  // replaced.
  const GameManager& values = GameManager::Instance();
  EXPECT_EQ(values.AddCounter, 0);
  EXPECT_EQ(values.forRateUsCount, 0);
  EXPECT_TRUE(values.DollToBeGenerated.empty());
  EXPECT_TRUE(values.link.empty());
  EXPECT_FALSE(AdsManager::FirstTimeFlag);
  EXPECT_EQ(LoadingScene::adCount(), 0);
  EXPECT_EQ(LoadingScene::sceneNumber(), 0);
  // No camera is built here, so it is the restart that must clear this static flag.
  EXPECT_FALSE(CameraController::stop);
  EXPECT_TRUE(record->arrayOfObjectParentForPark.empty());
}

}  // namespace
}  // namespace game
