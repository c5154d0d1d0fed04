/*
 * Creates a saved-scene record with its lists at the requested lengths, filled with zero, false or
 * null entries, after checking each count for a negative value.
 */
#include "game/scenes/my_level_data.h"

#include "engine/core/check.h"

namespace game {
namespace {

// A negative count must not reach the cast, where -1 would become the largest size_t; it yields an
// empty list instead.
size_t lengthOf(int32_t count) {
  if (!ENGINE_CHECK(count >= 0, "a saved scene's lists have no negative lengths")) return 0;
  return size_t(count);
}

}  // namespace

MyLevelData::MyLevelData(int32_t size, int32_t allObjectSize, int32_t generatorSize,
                         int32_t switcherSize, int32_t StateChangerSize)
    : arrayOfPositionsX(lengthOf(size)),
      arrayOfPositionsY(lengthOf(size)),
      arrayOfPositionsZ(lengthOf(size)),
      arrayOfLocalScaleX(lengthOf(size)),
      arrayOfBaseSortingOrder(lengthOf(size)),
      arrayOfSortingLayerName(lengthOf(size)),
      arrayOfIsAllowToDrag(lengthOf(size)),
      arrayOfActiveStatus(lengthOf(size)),
      arrayOfGeneratorObjectUsed(lengthOf(generatorSize)),
      arrayOfSwitcherObjectsUsed(lengthOf(switcherSize)),
      arrayOfStateChangerObjectsUsed(lengthOf(StateChangerSize)),
      arrayOfStructure(lengthOf(allObjectSize)) {}

}  // namespace game
