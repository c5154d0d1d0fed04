#pragma once

#include <cstdint>
#include <string>

#include "game/scenes/my_level_data.h"

// A made-up saved scene of `objects` saved objects (and as many parent entries), with a few
// generators, switchers and state changers and a handful of repeated layer names, as a large
// scene would save it. The same seed gives the same record.
inline game::MyLevelData syntheticLevelData(int32_t objects, uint32_t seed) {
  const int32_t extras = objects / 50 + 1;
  game::MyLevelData d(objects, objects, extras, extras, extras);
  uint32_t state = seed * 2654435761u + 1;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  static const char* const kLayers[] = {"Default", "Background", "Props", "Characters", "Front"};
  for (int32_t i = 0; i < objects; ++i) {
    const auto k = size_t(i);
    d.arrayOfPositionsX[k] = float(next() % 20000) / 100.0f - 100.0f;
    d.arrayOfPositionsY[k] = float(next() % 1000) / 100.0f - 5.0f;
    d.arrayOfPositionsZ[k] = 0.0f;
    d.arrayOfLocalScaleX[k] = next() % 4 == 0 ? -1.0f : 1.0f;
    d.arrayOfBaseSortingOrder[k] = int32_t(next() % 2000) - 500;
    d.arrayOfSortingLayerName[k] = std::string(kLayers[next() % 5]);
    d.arrayOfIsAllowToDrag[k] = next() % 3 != 0;
    d.arrayOfActiveStatus[k] = next() % 10 != 0;
    d.arrayOfStructure[k] = {i, i == 0 ? -1 : int32_t(next() % uint32_t(i))};
  }
  for (int32_t i = 0; i < extras; ++i) {
    d.arrayOfGeneratorObjectUsed[size_t(i)] = int32_t(next() % 6);
    d.arrayOfSwitcherObjectsUsed[size_t(i)] = next() % 2 == 0;
    d.arrayOfStateChangerObjectsUsed[size_t(i)] = int32_t(next() % 4);
  }
  d.CameraX = float(next() % 3000) / 100.0f;
  return d;
}
