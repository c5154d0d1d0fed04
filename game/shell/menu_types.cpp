/*
 * Asks the engine for the type info of the menu components, one call for each type; the results
 * are dropped because only the call matters.
 */
#include "game/shell/menu_types.h"

#include "engine/core/type_info.h"
#include "game/shell/loading_scene.h"
#include "game/shell/main_menu.h"
#include "game/shell/scroll_snap_rect.h"
#include "game/shell/selection_scene.h"

namespace game {

void registerMenuTypes() {
  engine::typeInfoOf<MainMenu>();
  engine::typeInfoOf<ScrollSnapRect>();
  engine::typeInfoOf<SelectionScene>();
  engine::typeInfoOf<LoadingScene>();
  engine::typeInfoOf<LoadingNextScene>();
}

}  // namespace game
