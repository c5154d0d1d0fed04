/*
 * Holds the steps of leaving a scene: save it, ask whether another exit has already begun, start
 * loading the next scene, or release the lockers when the exit fails. Nothing is remembered
 * between calls; the saver, lockers, doors and back buttons are looked up each time, so the caller
 * has to keep the order.
 */
#include "game/interactables/scene_exit.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/interactables/back_button_script.h"
#include "game/interactables/door_scripts.h"
#include "game/interactables/locker_object.h"
#include "game/scenes/state_saver_and_loader.h"

namespace game::scene_exit {

void saveTheScene(const engine::Component& leaving) {
  if (StateSaverAndLoader* saver = StateSaverAndLoader::instance.get()) {
    saver->SaveTheState();
    return;
  }
  // The caller is not told that saving was skipped, so leaving goes on.
  engine::logWarning("interactables", leaving.typeName() + " \"" + leaving.gameObject().name() +
                                          "\" leaves a scene that has no saver; nothing is saved");
}

void stayInTheScene(engine::World& world) {
  for (LockerObject* locker : world.findObjectsOfType<LockerObject>()) {
    locker->UnlockObjectsIfOpen();
  }
}

bool aWayOutIsUnderWay(engine::World& world) {
  // Doors are asked before back buttons, and the first exit under way ends the search.
  for (const DoorScripts* door : world.findObjectsOfType<DoorScripts>(true)) {
    if (door->exitUnderWay()) return true;
  }
  for (const BackButtonScript* back : world.findObjectsOfType<BackButtonScript>(true)) {
    if (back->exitUnderWay()) return true;
  }
  return false;
}

std::shared_ptr<engine::SceneLoadOperation> loadInTheBackground(engine::World& world,
                                                                const std::string& sceneName) {
  return world.system<engine::SceneManager>().loadSceneAsync(sceneName);
}

}  // namespace game::scene_exit
