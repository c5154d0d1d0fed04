/*
 * Touches the type information of the shop's and the mini-games' components, ten in all. Nothing
 * is kept from the calls: each one matters only for its effect of registering the type.
 */
#include "game/minigames/minigame_types.h"

#include "engine/core/type_info.h"
#include "game/minigames/ball_collision.h"
#include "game/minigames/claw_btn.h"
#include "game/minigames/claw_machine.h"
#include "game/minigames/drag.h"
#include "game/minigames/jigsaw.h"
#include "game/minigames/jigsaw_drag.h"
#include "game/minigames/maching_shapes.h"
#include "game/minigames/maching_shapes_drag.h"
#include "game/minigames/maze_game1.h"
#include "game/minigames/shop_scene.h"

namespace game {

// A component added to these games needs its own line here, or scenes cannot name it.
void registerMinigameTypes() {
  engine::typeInfoOf<ShopScene>();
  engine::typeInfoOf<Jigsaw>();
  engine::typeInfoOf<JigsawDrag>();
  engine::typeInfoOf<MachingShapes>();
  engine::typeInfoOf<MachingShapesDrag>();
  engine::typeInfoOf<Drag>();
  engine::typeInfoOf<MazeGame1>();
  engine::typeInfoOf<BallCollision>();
  engine::typeInfoOf<ClawMachine>();
  engine::typeInfoOf<ClawBtn>();
}

}  // namespace game
