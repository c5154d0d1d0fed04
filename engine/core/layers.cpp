/*
 * Translates between layer numbers and names by scanning one small table, in either direction.
 */
#include "engine/core/layers.h"

#include <array>
#include <utility>

namespace engine::layers {
namespace {
constexpr std::array<std::pair<int, std::string_view>, 4> kNames{{
    {kDefault, "Default"},
    {kIgnoreRaycast, "Ignore Raycast"},
    {kUI, "UI"},
    {kInteractableObject, "InteractableObject"},
}};
}  // namespace

int nameToLayer(std::string_view name) {
  for (auto& [layer, n] : kNames) {
    if (n == name) return layer;
  }
  return -1;
}

std::string_view layerToName(int layer) {
  for (auto& [l, n] : kNames) {
    if (l == layer) return n;
  }
  // Numbers without an entry, such as 1, give an empty view.
  return {};
}

}  // namespace engine::layers
