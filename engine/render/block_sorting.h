#pragma once

#include <span>
#include <string_view>

namespace engine {

class Renderer;

// An object made of several parts is sorted as one block: moving it keeps the parts' orders
// relative to each other.

// The lowest sorting order among the parts; 0 when there are none.
int lowestSortingOrder(std::span<Renderer* const> parts);
int highestSortingOrder(std::span<Renderer* const> parts);

// Puts every part in `layerName` and shifts the orders so that the lowest becomes
// `lowestOrder`; every other part keeps its distance from it.
void resortAsBlock(std::span<Renderer* const> parts, int lowestOrder, std::string_view layerName);

}  // namespace engine
