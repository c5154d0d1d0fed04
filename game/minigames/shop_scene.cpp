/*
 * Polls the pointer once a frame and turns a press on a sign into a scene load. A carried item, an
 * idle pointer or a missing camera ends the frame's work early; otherwise one scene point is
 * computed and tested against the four signs.
 */
#include "game/minigames/shop_scene.h"

#include <string>

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/scene/scene_manager.h"
#include "game/minigames/tap_targets.h"
#include "game/scenes/main_controller.h"
#include "game/shell/game_manager.h"

namespace game {

void ShopScene::describe(engine::TypeBuilder<ShopScene>& t) {
  t.method("showingAdd", &ShopScene::showingAdd);
  engine::fields(t)
      .field("backbtn", &ShopScene::backbtn)
      .field("MachineGame", &ShopScene::MachineGame)
      .field("JigSaw", &ShopScene::JigSaw)
      .field("MazeGame", &ShopScene::MazeGame);
}

void ShopScene::showingAdd() {
  GameManager::Instance().AddCounter += 1;
}

void ShopScene::update() {
  // This comes before the pointer is read, so a press made while an item is selected is dropped,
  // not kept for later.
  if (MainController* controller = MainController::instance.get();
      controller && controller->selectedItem) {
    return;
  }
  auto& input = world().system<engine::Input>();
  if (!input.pointerDown()) return;
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return;
  const engine::Vec3 p = minigames::pointerPoint(world(), *camera);
  auto& scenes = world().system<engine::SceneManager>();
  using Box = engine::BoxCollider2D;
  // Every sign is tested, in this order; should two overlap, the last load asked for wins.
  if (minigames::holds<Box>(backbtn.get(), p)) {
    // Counted before the load is asked for, and only on the way to the park.
    showingAdd();
    scenes.loadScene(kParkScene);
  }
  if (minigames::holds<Box>(MachineGame.get(), p)) scenes.loadScene(kMatchingScene);
  if (minigames::holds<Box>(JigSaw.get(), p)) scenes.loadScene(kJigsawScene);
  if (minigames::holds<Box>(MazeGame.get(), p)) {
    // The upper bound is passed as one past the last maze: with two mazes the call is range(1, 3),
    // and a draw of 2 loads "13.MazeGame 2".
    const int n = world().random().range(1, kMazeCount + 1);
    scenes.loadScene(std::string(kMazeScenePrefix) + std::to_string(n));
  }
}

}  // namespace game
