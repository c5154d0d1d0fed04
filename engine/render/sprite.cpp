/*
 * Repairs a sprite's definition once, at construction, so that size() and uvRect() can divide by
 * its fields without testing for zero.
 */
#include "engine/render/sprite.h"

#include <filesystem>

#include "engine/core/check.h"

namespace engine {

Sprite::Sprite(SpriteDef def) : def_(std::move(def)) {
  // The loaders check what they read; these catch code that builds a sprite by hand.
  if (!ENGINE_CHECK(def_.pixelsPerUnit > 0, "a sprite needs a positive pixels-per-unit")) {
    def_.pixelsPerUnit = 100;
  }
  if (!ENGINE_CHECK(def_.rect.width >= 0 && def_.rect.height >= 0,
                    "a sprite rect cannot be negative")) {
    // Written as !(x >= 0) rather than x < 0 so that NaN is replaced too.
    if (!(def_.rect.width >= 0)) def_.rect.width = 0;
    if (!(def_.rect.height >= 0)) def_.rect.height = 0;
  }
  if (!ENGINE_CHECK(def_.textureWidth > 0 && def_.textureHeight > 0,
                    "a sprite needs a picture size")) {
    if (!(def_.textureWidth > 0)) def_.textureWidth = 1;
    if (!(def_.textureHeight > 0)) def_.textureHeight = 1;
  }
  // Filled in before setIdentity() so the asset gets the final name: "art/sofa.svg" gives "sofa".
  if (def_.name.empty()) def_.name = std::filesystem::path(def_.texturePath).stem().string();
  setIdentity(def_.texturePath, def_.name);
}

Rect Sprite::uvRect() const {
  const float w = def_.textureWidth, h = def_.textureHeight;
  // A rect 64 pixels wide in a 256-pixel picture gets width 0.25.
  return {def_.rect.x / w, def_.rect.y / h, def_.rect.width / w, def_.rect.height / h};
}

}  // namespace engine
