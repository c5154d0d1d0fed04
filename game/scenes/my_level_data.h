#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One parent relation of a saved scene, as positions in the saver's list of all objects.
struct serializationInfo {
  int32_t childIndex = 0;
  int32_t parentIndex = 0;  // -1: no parent, or a parent outside the list

  bool operator==(const serializationInfo&) const = default;
};

// A building scene's saved arrangement, as its file stores it. Entry i of the first eight
// arrays belongs to the saver's saved interactable i, entry k of arrayOfStructure to position k
// of its list of all objects, and the three middle arrays to its generators, switchers and
// state changers. A file from an older scene may hold arrays of other lengths than the scene's
// lists; whoever applies the record takes what fits.
struct MyLevelData {
  MyLevelData() = default;
  // Every array at its length, the camera at 0.
  MyLevelData(int32_t size, int32_t allObjectSize, int32_t generatorSize, int32_t switcherSize,
              int32_t StateChangerSize);

  std::vector<float> arrayOfPositionsX;
  std::vector<float> arrayOfPositionsY;
  std::vector<float> arrayOfPositionsZ;  // stored, never read back
  std::vector<float> arrayOfLocalScaleX;
  std::vector<int32_t> arrayOfBaseSortingOrder;
  // Null where the saver found no layer; a file may also hold nulls of its own.
  std::vector<std::optional<std::string>> arrayOfSortingLayerName;
  std::vector<bool> arrayOfIsAllowToDrag;
  std::vector<bool> arrayOfActiveStatus;
  std::vector<int32_t> arrayOfGeneratorObjectUsed;
  std::vector<bool> arrayOfSwitcherObjectsUsed;  // true: the switcher was off
  std::vector<int32_t> arrayOfStateChangerObjectsUsed;
  std::vector<serializationInfo> arrayOfStructure;
  float CameraX = 0;

  bool operator==(const MyLevelData&) const = default;
};

}  // namespace game
