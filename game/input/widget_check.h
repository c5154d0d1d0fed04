#pragma once

#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace game {

// A touch that starts on a user-interface widget, or while one is selected, belongs to the UI:
// it neither drags nor pans.
inline bool touchBelongsToUi(engine::World& world) {
  auto& ui = world.system<engine::EventSystem>();
  return ui.isPointerOverGameObject() || ui.currentSelectedGameObject() != nullptr;
}

}  // namespace game
