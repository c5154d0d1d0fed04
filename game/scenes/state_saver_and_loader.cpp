#include "game/scenes/state_saver_and_loader.h"

#include "engine/core/field.h"
#include "game/interactables/interactable.h"
#include "game/interactables/placing_object_data.h"

namespace game {

void StateSaverAndLoader::describe(engine::TypeBuilder<StateSaverAndLoader>& t) {
  t.method("SaveTheState", &StateSaverAndLoader::SaveTheState);
  engine::fields(t)
      .heading("Interactable To Save Data")
      .field("arrayOfObjectStateToSave", &StateSaverAndLoader::arrayOfObjectStateToSave)
      .heading("Placing Area To Refresh")
      .field("arrayOfPlacingObjectsToRefresh", &StateSaverAndLoader::arrayOfPlacingObjectsToRefresh)
      .space()
      .field("arrayOfAllObjects", &StateSaverAndLoader::arrayOfAllObjects)
      .heading("-- Optional Features --")
      .field("arrayOfInteractableForInitStoringOrder",
             &StateSaverAndLoader::arrayOfInteractableForInitStoringOrder);
}

}  // namespace game
