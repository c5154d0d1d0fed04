#include "game/shell/game_manager.h"

namespace game {

void GameManager::ResetForFreshStart() {
  // A new one rather than a copy over the old: the values cannot be copied (pictures, lists).
  delete instance;
  instance = new GameManager();
}

GameManager& GameManager::Instance() {
  if (!instance) instance = new GameManager();
  return *instance;
}

}  // namespace game
