#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/math/vec.h"

namespace game {

// The park scenes' shared memory for one run of the app: per scene, where each of the
// controller's draggable objects was left (local position and parent name, entry i for object i
// of the list), and the piggy bank's coin count. It is an asset, so every scene that names the
// same file shares the one record, and it lives until the app quits; it is never written back.
class SceneStateSaver : public engine::Asset {
 public:
  // The file scenes name for the record; its default contents are empty lists and no coins.
  static constexpr std::string_view kDefaultPath = "data/scene state Saver.json";

  std::vector<engine::Vec3> arrayOfObjectPositionsForPark;
  std::vector<std::string> arrayOfObjectParentForPark;
  std::vector<int32_t> DollToBeGenerated;
  std::vector<engine::Vec3> arrayOfObjectPositionsForBoat;
  std::vector<std::string> arrayOfObjectParentForboat;
  std::vector<engine::Vec3> arrayOfObjectPositionsForVerticleRide;
  std::vector<std::string> arrayOfObjectParentForVerticleRide;
  std::vector<engine::Vec3> arrayOfObjectPositionsForRollerCoaster;
  std::vector<std::string> arrayOfObjectParentForRollerCoaster;
  std::vector<engine::Vec3> arrayOfObjectPositionsForFerrisWheel;
  std::vector<std::string> arrayOfObjectParentForFerrisWheel;
  std::vector<engine::Vec3> arrayOfObjectPositionsForShop;
  std::vector<std::string> arrayOfObjectParentForShop;
  int32_t coinsCounter = 0;
  std::vector<engine::Vec3> arrayOfObjectPositionsForBuilding1;
  std::vector<std::string> arrayOfObjectParentForBuilding1;
  std::vector<engine::Vec3> arrayOfObjectPositionsForBuilding2;
  std::vector<std::string> arrayOfObjectParentForBuilding2;

  // One scene's pair of lists, always written together.
  struct Arrangement {
    std::vector<engine::Vec3>* positions = nullptr;
    std::vector<std::string>* parents = nullptr;
  };
  // The pair kept for a scene key, compared exactly; both null for a key that is none of the
  // eight scenes the record has room for.
  Arrangement arrangementFor(std::string_view sceneKey);

  // Back to the contents a fresh launch starts from (empty lists, no coins).
  void clear();
  // The record's fields as the file and the state dump write them.
  nlohmann::json toJson() const;
};

// Reads a record from the text of its file: a JSON object whose keys are the record's field
// names, each optional. Null with `error` set when the text is not such an object, a key is
// unknown or a value has the wrong form; nothing is half-read.
std::unique_ptr<SceneStateSaver> parseSceneStateSaver(std::string_view text, std::string& error);

// Lets scenes name the record by its file path, like any other asset.
void registerSceneStateSaverLoader();

}  // namespace game
