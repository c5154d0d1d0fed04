#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

// Pixel size given to a stand-in for a missing or unreadable picture, so the object still shows
// up (and can be found and fixed) instead of vanishing.
inline constexpr float kPlaceholderPixels = 100;

// Registers the sprite and texture loaders in the asset store; calling it again is harmless.
// A sprite description is a path ("art/sofa.svg") or an object:
//   {"path": "art/sofa.svg", "pixelsPerUnit": 100, "pivot": [0.5, 0], "rect": [x, y, w, h],
//    "border": [left, bottom, right, top], "name": "sofa"}
// A texture description is a path or {"path": ...}.
void registerRenderAssetLoaders();

// What the loaders build, for callers that hold a description themselves. A missing or unreadable
// picture logs "assets: missing picture <path>" and gives a placeholder; a bad option logs a
// line and takes its default. Never null.
std::unique_ptr<Sprite> loadSprite(const nlohmann::json& description,
                                   const std::filesystem::path& contentRoot);
std::unique_ptr<Texture> loadTexture(const nlohmann::json& description,
                                     const std::filesystem::path& contentRoot);

}  // namespace engine
