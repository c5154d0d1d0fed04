/*
 * Finds the range of sorting orders in a group of renderers and shifts the whole group by one
 * common amount.
 */
#include "engine/render/block_sorting.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

int lowestSortingOrder(std::span<Renderer* const> parts) {
  if (parts.empty()) return 0;
  int lowest = parts.front()->sortingOrder();
  for (const Renderer* r : parts) lowest = std::min(lowest, r->sortingOrder());
  return lowest;
}

int highestSortingOrder(std::span<Renderer* const> parts) {
  if (parts.empty()) return 0;
  int highest = parts.front()->sortingOrder();
  for (const Renderer* r : parts) highest = std::max(highest, r->sortingOrder());
  return highest;
}

void resortAsBlock(std::span<Renderer* const> parts, int lowestOrder, std::string_view layerName) {
  // Taken once before the loop, since the loop changes the orders it is derived from. Orders 3, 5,
  // 9 with lowestOrder 10 give delta 7, hence 10, 12, 16.
  const int delta = lowestOrder - lowestSortingOrder(parts);
  for (Renderer* r : parts) {
    r->setSortingLayerName(layerName);
    r->setSortingOrder(r->sortingOrder() + delta);
  }
}

}  // namespace engine
