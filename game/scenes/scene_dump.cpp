/*
 * Extends the engine's world dump with what the scene controller carries and with the fields of
 * the record it shares, both read afresh at each dump.
 */
#include "game/scenes/scene_dump.h"

#include "engine/scene/object_path.h"
#include "engine/scene/state_dump.h"
#include "game/scenes/main_controller.h"

namespace game {

void registerSceneDumpSection() {
  // A static's initialiser runs once, so calling this again adds no second extension.
  static const bool once = [] {
    engine::registerWorldDumpExtension([](engine::World&, nlohmann::json& dump) {
      MainController* controller = MainController::instance.get();
      if (!controller) {
        dump["sceneController"] = nullptr;
        dump["sceneMemory"] = nullptr;
        return;
      }
      engine::GameObject* carried = controller->selectedItem.get();
      dump["sceneController"] = {
          {"selectedItem", carried ? nlohmann::json(engine::objectPath(*carried)) : nullptr},
          {"stop", controller->stop}};
      // A controller without a record also gives null here.
      SceneStateSaver* record = controller->databaseObject.get();
      dump["sceneMemory"] = record ? record->toJson() : nlohmann::json();
    });
    return true;
  }();
  (void)once;
}

}  // namespace game
