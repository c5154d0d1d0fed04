#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/scenes/my_level_data.h"

namespace game {

class Interactable;
class ObjectGenerator;
class PlacingObjectData;
class StateChangerObject;
class SwitcherObject;

// The building scene's saver, on the camera object: it writes the arrangement the child made to
// a file named after the scene in the data folder when the child leaves, and puts it back a
// second after the scene starts again, also after the game was restarted. A scene without a
// file gets its first-visit set-up instead. What it keeps is what its lists name.
class StateSaverAndLoader : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "StateSaverAndLoader";
  static void describe(engine::TypeBuilder<StateSaverAndLoader>& t);

  // Seconds after the scene starts before a saved arrangement is put back: every component has
  // had its first frame by then (lockers and the bar closed, start values captured).
  static constexpr float kLoadDelaySeconds = 1;
  static constexpr std::string_view kFileExtension = ".dat";
  // An unreadable file is moved aside under its name plus this (then ".2" to the last place
  // below), so that the next save does not destroy what may still be read by hand (the dump
  // tool). One kept earlier is never replaced.
  static constexpr std::string_view kUnreadableSuffix = ".unreadable";
  static constexpr int kUnreadablePlaces = 9;

  static inline engine::Ref<StateSaverAndLoader> instance;
  // Index i of every per-object array of the file belongs to entry i.
  std::vector<engine::Ref<Interactable>> arrayOfObjectStateToSave;
  // Areas whose contents drop again after loading and on the first visit.
  std::vector<engine::Ref<PlacingObjectData>> arrayOfPlacingObjectsToRefresh;
  std::vector<engine::Ref<ObjectGenerator>> arrayOfGeneratorsObjects;
  std::vector<engine::Ref<SwitcherObject>> arrayOfSwitcherObjects;
  std::vector<engine::Ref<StateChangerObject>> arrayOfStateChangerObjects;
  // Objects whose parent is kept; parents are stored as positions in this same list, so a
  // parent that is not listed comes back as none.
  std::vector<engine::Ref<engine::Transform>> arrayOfAllObjects;
  // Depth-sorted once, on the first visit.
  std::vector<engine::Ref<engine::Transform>> arrayOfInteractableForInitStoringOrder;

  // Writes the scene's file; called just before the child leaves the scene (door, back key).
  // The character bar closes and every locker locks first, so what they hold is stored
  // undraggable.
  void SaveTheState();

  // The scene's file; none when the game has no data folder or the scene no usable name.
  const std::optional<std::filesystem::path>& savedFile() const { return savedFile_; }
  // A saved arrangement is still waiting to be put back. Saving meanwhile would replace the
  // file with the arrangement the scene started with, so it keeps the file as it is.
  bool restorePending() const { return restorePending_; }
  // The file could not be read nor moved aside: it stays where it is and this visit saves
  // nothing over it.
  bool keepsAnUnreadableFile() const { return unreadableStays_; }
  // The lists name something to keep: only then does the app's closing save the scene.
  bool hasAnythingToSave() const;

 protected:
  void awake() override { instance = this; }
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  // The first-visit depth sort: the item's sprites, then its skeletal meshes, each moved as a
  // group so that the first one found lands on the item's floor order in "Default".
  void ChangeMySortingOrder(engine::Transform& item);
  engine::Routine loadRoutine();
  // Depth sort of the listed objects, then the refresh areas' contents drop again.
  void firstVisitSetUp();
  // The app is closing or going to the background: the arrangement is saved without closing
  // the bar or the lockers, since play may go on.
  void saveBeforeTheAppStops();
  bool writeRecord(const MyLevelData& data);
  // Moves the unreadable file to the first free place beside it; false when none is free or
  // the move fails.
  bool keepUnreadableFile();
  // True when nothing may be written over the file (its arrangement is not back yet, or it is
  // unreadable and could not be moved aside); the log says which.
  bool fileMustStay() const;

  std::string savingFileName;
  std::string pathName;
  engine::Ref<engine::Camera> myCamera;
  std::optional<std::filesystem::path> savedFile_;
  bool restorePending_ = false;
  bool unreadableStays_ = false;
  bool listening_ = false;
};

}  // namespace game
