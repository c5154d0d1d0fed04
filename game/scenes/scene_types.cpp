/*
 * Requests the type information of three scene components and installs the shared record's loader,
 * so it has to run before scene files naming them load.
 */
#include "game/scenes/scene_types.h"

#include "engine/core/type_info.h"
#include "game/scenes/main_controller.h"
#include "game/scenes/park_scene_controller.h"
#include "game/scenes/scene_state_saver.h"
#include "game/scenes/state_saver_and_loader.h"

namespace game {

void registerSceneTypes() {
  engine::typeInfoOf<StateSaverAndLoader>();
  engine::typeInfoOf<MainController>();
  engine::typeInfoOf<ParkSceneController>();
  registerSceneStateSaverLoader();
}

}  // namespace game
