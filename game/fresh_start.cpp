/*
 * Runs the shell classes' own resets, then sets the input statics by hand, and finally empties the
 * scene record in place.
 */
#include "game/fresh_start.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/asset_store.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "game/scenes/scene_state_saver.h"
#include "game/services/ads_manager.h"
#include "game/shell/game_manager.h"
#include "game/shell/loading_scene.h"

namespace game {

void freshStart() {
  GameManager::ResetForFreshStart();
  AdsManager::ResetStatics();
  LoadingScene::ResetStatics();
  CameraController::stop = false;
  ItemMover::previousPosition = {};
  // MainScript::onEnable keeps the old height when a scene has no background sprite, so it must be
  // zeroed here.
  MainScript::maxHeightFromCenter = 0;
  std::string error;
  if (auto* record = engine::AssetStore::instance().load<SceneStateSaver>(
          nlohmann::json(std::string(SceneStateSaver::kDefaultPath)), error)) {
    record->clear();
  }
}

}  // namespace game
