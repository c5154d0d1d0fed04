#include "game/minigames/minigame_types.h"

#include "engine/core/type_info.h"
#include "game/minigames/claw_btn.h"
#include "game/minigames/shop_scene.h"

namespace game {

void registerMinigameTypes() {
  engine::typeInfoOf<ShopScene>();
  engine::typeInfoOf<ClawBtn>();
}

}  // namespace game
