/*
 * Hooks a callback into the world dump that reads the drag statics at the moment of each dump, so
 * it holds no state of its own.
 */
#include "game/input/input_dump.h"

#include "engine/scene/object_path.h"
#include "engine/scene/state_dump.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"

namespace game {

void registerInputDumpSection() {
  // The static's initializer runs on the first call alone, so repeated calls add no second
  // extension.
  static const bool once = [] {
    engine::registerWorldDumpExtension([](engine::World&, nlohmann::json& dump) {
      engine::GameObject* carried = ItemMover::selectedItem.get();
      ItemMover* mover = ItemMover::instance.get();
      dump["itemMover"] = {
          {"selectedItem", carried ? nlohmann::json(engine::objectPath(*carried)) : nullptr},
          {"stop", mover ? nlohmann::json(mover->stop) : nullptr},
          {"cameraStop", CameraController::stop}};
    });
    return true;
  }();
  (void)once;
}

}  // namespace game
