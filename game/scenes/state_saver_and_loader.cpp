#include "game/scenes/state_saver_and_loader.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/drop_resolution.h"
#include "game/interactables/interactable.h"
#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/placing_object_data.h"
#include "game/interactables/state_changer_object.h"
#include "game/interactables/switcher_object.h"
#include "game/scenes/level_data_capture.h"
#include "game/scenes/level_data_file.h"
#include "game/scenes/level_data_restore.h"

namespace game {
namespace {

constexpr std::string_view kLogTag = "scenes";

// Moves a group of renderers so that the first one lands on `order` in "Default", the others
// keeping their distance from it.
template <class R>
void shiftAsGroup(const std::vector<R*>& parts, int order) {
  if (parts.empty()) return;
  const int base = parts.front()->sortingOrder();
  for (R* part : parts) {
    part->setSortingLayerName(engine::kDefaultSortingLayer);
    part->setSortingOrder(order + (part->sortingOrder() - base));
  }
}

}  // namespace

void StateSaverAndLoader::describe(engine::TypeBuilder<StateSaverAndLoader>& t) {
  t.method("SaveTheState", &StateSaverAndLoader::SaveTheState);
  engine::fields(t)
      .heading("Interactable To Save Data")
      .field("arrayOfObjectStateToSave", &StateSaverAndLoader::arrayOfObjectStateToSave)
      .heading("Placing Area To Refresh")
      .field("arrayOfPlacingObjectsToRefresh", &StateSaverAndLoader::arrayOfPlacingObjectsToRefresh)
      .space()
      .field("arrayOfGeneratorsObjects", &StateSaverAndLoader::arrayOfGeneratorsObjects)
      .field("arrayOfSwitcherObjects", &StateSaverAndLoader::arrayOfSwitcherObjects)
      .field("arrayOfStateChangerObjects", &StateSaverAndLoader::arrayOfStateChangerObjects)
      .space()
      .field("arrayOfAllObjects", &StateSaverAndLoader::arrayOfAllObjects)
      .heading("-- Optional Features --")
      .heading("To Initial Change State")
      .field("arrayOfInteractableForInitStoringOrder",
             &StateSaverAndLoader::arrayOfInteractableForInitStoringOrder);
}

bool StateSaverAndLoader::hasAnythingToSave() const {
  return !arrayOfObjectStateToSave.empty() || !arrayOfAllObjects.empty() ||
         !arrayOfGeneratorsObjects.empty() || !arrayOfSwitcherObjects.empty() ||
         !arrayOfStateChangerObjects.empty();
}

void StateSaverAndLoader::onEnable() {
  if (listening_) return;
  listening_ = true;
  auto& app = engine::AppContext::of(world());
  app.aboutToClose().add(this, &StateSaverAndLoader::saveBeforeTheAppStops);
  app.aboutToEnterBackground().add(this, &StateSaverAndLoader::saveBeforeTheAppStops);
}

void StateSaverAndLoader::onDisable() {
  if (!listening_) return;
  listening_ = false;
  auto& app = engine::AppContext::of(world());
  app.aboutToClose().remove(this, &StateSaverAndLoader::saveBeforeTheAppStops);
  app.aboutToEnterBackground().remove(this, &StateSaverAndLoader::saveBeforeTheAppStops);
}

void StateSaverAndLoader::start() {
  myCamera = engine::Camera::main(world());
  if (auto* scenes = world().findSystem<engine::SceneManager>()) {
    savingFileName = scenes->activeSceneName();
  }
  const auto& folder = engine::AppContext::of(world()).dataFolder();
  // A scene built in code has no name, and a game without a writable folder keeps nothing:
  // both play on unsaved, and the folder's absence has been said once already.
  if (folder && !savingFileName.empty()) {
    // The name comes from data: joined only when it cannot lead out of the data folder.
    savedFile_ = engine::childPath(*folder, savingFileName + std::string(kFileExtension));
    if (savedFile_) {
      pathName = savedFile_->string();
      engine::logInfo(kLogTag, "Saving Path Name = " + pathName);
    } else {
      engine::logWarning(kLogTag, "saved scene: the scene name \"" + savingFileName +
                                      "\" cannot name a file in the data folder; this scene "
                                      "is not saved");
    }
  }
  if (savedFile_ && engine::fileExists(*savedFile_)) {
    restorePending_ = true;
    startRoutine(loadRoutine());
    return;
  }
  firstVisitSetUp();
}

void StateSaverAndLoader::firstVisitSetUp() {
  for (const engine::Ref<engine::Transform>& item : arrayOfInteractableForInitStoringOrder) {
    if (item) ChangeMySortingOrder(*item);
  }
  refreshPlacingAreas(arrayOfPlacingObjectsToRefresh);
}

void StateSaverAndLoader::ChangeMySortingOrder(engine::Transform& item) {
  const int order = drop::floorDepthOrder(item.position().y);
  shiftAsGroup(item.gameObject().getComponentsInChildren<engine::SpriteRenderer>(true), order);
  shiftAsGroup(item.gameObject().getComponentsInChildren<engine::SkinnedSpriteMesh>(true), order);
}

engine::Routine StateSaverAndLoader::loadRoutine() {
  engine::logInfo(kLogTag, "State is Loading,...");
  co_await engine::waitSeconds(kLoadDelaySeconds);
  // Taken away meanwhile (by hand, say): nothing to put back, and nothing to guard any more.
  if (!savedFile_ || !engine::fileExists(*savedFile_)) {
    restorePending_ = false;
    co_return;
  }
  // Read whole before anything is applied: a file that does not read as a record changes
  // nothing (the line saying why is written by the reader).
  std::optional<MyLevelData> data = loadLevelDataFile(*savedFile_);
  if (!data) {
    unreadableStays_ = !keepUnreadableFile();
    restorePending_ = false;
    co_return;
  }
  RestoreReport report =
      restoreLevelData(*this, *data, myCamera ? &myCamera->transform() : nullptr);
  restorePending_ = false;
  // The file holds what the lockers hold as locked, the way leaving shut them. A locker the
  // child opened during the wait (the wardrobe's doors take a touch from the first frame on)
  // gives its contents back; one still swinging open does so when its swing ends.
  for (LockerObject* locker : world().findObjectsOfType<LockerObject>()) {
    locker->UnlockObjectsIfOpen();
  }
  if (!report.clean()) {
    engine::logWarning(kLogTag, "saved scene: " + pathName +
                                    " does not fit this scene as it is now" +
                                    (report.sizesDiffer ? " (its lists have other lengths)" : "") +
                                    "; what fits was restored, " + std::to_string(report.skipped) +
                                    " entries left out");
  }
}

bool StateSaverAndLoader::keepUnreadableFile() {
  engine::MovedAside moved = engine::moveAside(*savedFile_, kUnreadableSuffix, kUnreadablePlaces);
  if (moved.path) {
    engine::logWarning(kLogTag, "saved scene: the unreadable file is kept as " +
                                    moved.path->string() + "; the next save starts a new one");
    return true;
  }
  engine::logWarning(kLogTag, "saved scene: cannot move the unreadable " + pathName + " aside (" +
                                  moved.problem +
                                  "); it stays where it is and this visit is not saved");
  return false;
}

bool StateSaverAndLoader::fileMustStay() const {
  if (restorePending_) {
    engine::logInfo(kLogTag, "saved scene: " + pathName +
                                 " has not been put back yet; the file is kept as it is");
    return true;
  }
  if (unreadableStays_) {
    engine::logInfo(kLogTag, "saved scene: " + pathName +
                                 " could not be read nor moved aside; the file is kept as it is");
    return true;
  }
  return false;
}

void StateSaverAndLoader::SaveTheState() {
  engine::logInfo(kLogTag, "State is Saving,...");
  if (fileMustStay()) return;
  // Closed and locked before anything is read, so what the bar and the lockers hold is stored
  // undraggable. The bar's shrinking tween has not run yet: its characters' scale is read as
  // it stands.
  if (CharacterBarController* bar = CharacterBarController::instance.get()) bar->ClosePanel();
  for (LockerObject* locker : world().findObjectsOfType<LockerObject>()) locker->LockObjects();
  if (!savedFile_) return;
  writeRecord(captureLevelData(*this, myCamera ? &myCamera->transform() : nullptr));
}

void StateSaverAndLoader::saveBeforeTheAppStops() {
  if (!savedFile_ || !hasAnythingToSave()) return;
  engine::logInfo(kLogTag, "State is Saving,...");
  if (fileMustStay()) return;
  writeRecord(captureLevelData(*this, myCamera ? &myCamera->transform() : nullptr,
                               lockedWhenLeaving(world())));
}

bool StateSaverAndLoader::writeRecord(const MyLevelData& data) {
  // The writer replaces the file whole or not at all, and says so when it cannot.
  return saveLevelDataFile(*savedFile_, data);
}

}  // namespace game
