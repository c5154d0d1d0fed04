#include "game/shell/game_manager.h"

namespace game {

GameManager& GameManager::Instance() {
  if (!instance) instance = new GameManager();
  return *instance;
}

}  // namespace game
