#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace game {

class Interactable;
class PlacingObjectData;

// The building scene's saver: which objects and areas it stores and refreshes. Writing and
// reading the scene's file come with the saved-file format; until then it only carries its
// configuration, so scenes can already name it.
class StateSaverAndLoader : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "StateSaverAndLoader";
  static void describe(engine::TypeBuilder<StateSaverAndLoader>& t);

  static inline engine::Ref<StateSaverAndLoader> instance;
  std::vector<engine::Ref<Interactable>> arrayOfObjectStateToSave;
  std::vector<engine::Ref<PlacingObjectData>> arrayOfPlacingObjectsToRefresh;
  std::vector<engine::Ref<engine::Transform>> arrayOfAllObjects;
  std::vector<engine::Ref<engine::Transform>> arrayOfInteractableForInitStoringOrder;

  // Saving arrives with the saved-file format; a call now does nothing.
  void SaveTheState() {}

 protected:
  void awake() override { instance = this; }

 private:
  std::string savingFileName;
  std::string pathName;
  engine::Ref<engine::Camera> myCamera;
};

}  // namespace game
