/*
 * Gives the boards one way to set up the view, count pieces and return to the shop; the count
 * itself stays with the calling board.
 */
#include "game/minigames/game_board.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "game/shell/sound_manager.h"

namespace game::game_board {

void setUpCamera(engine::World& world) {
  if (engine::Camera* camera = engine::Camera::main(world)) camera->setAspect(kCameraAspect);
}

void keepLandscape(engine::World& world) {
  engine::Screen::of(world).setOrientation(engine::ScreenOrientation::LandscapeLeft);
}

void pieceLockedIn(engine::Component& board, int& count, int pieces) {
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(SoundManager::instance->hitPSEffect);
  count += 1;
  // Tested for equality, so the delayed call is made once, as the count reaches the total; a
  // further piece would not schedule it again.
  if (count == pieces) board.invoke(kLoadingMethod, kBackToShopSeconds);
}

void loadShop(engine::World& world) {
  world.system<engine::SceneManager>().loadScene(kShopScene);
}

}  // namespace game::game_board
