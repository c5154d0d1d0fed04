#pragma once

#include <string_view>

namespace engine {

// Physics layers by number (0..31). Queries skip the ignore-raycast layer unless asked for it.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUI = 5;
inline constexpr int kInteractableObject = 8;
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultQueryMask = ~(1 << kIgnoreRaycast);

// -1 for an unknown name.
int nameToLayer(std::string_view name);
std::string_view layerToName(int layer);
}  // namespace layers

}  // namespace engine
