#pragma once

#include <string>

#include "engine/core/asset.h"
#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace engine {

// Border widths in pixels that keep their size when a sprite is drawn sliced.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const SpriteBorder&) const = default;
};

// Everything a sprite is made from; checked once when the sprite is made.
struct SpriteDef {
  static constexpr float kDefaultPixelsPerUnit = 100;

  std::string texturePath;  // the picture, relative to the content folder
  std::string name;         // defaults to the picture's file stem
  float textureWidth = 0;   // the whole picture, in pixels
  float textureHeight = 0;
  Rect rect;               // the part of the picture shown, pixels from its bottom-left
  Vec2 pivot{0.5f, 0.5f};  // fractions of the rect; (0, 0) is its bottom-left
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  SpriteBorder border;
  bool placeholder = false;  // the picture was missing or unreadable
};

// A picture (or part of one) placed in world units. Sprites live in the asset store for the
// whole run.
class Sprite : public Asset {
 public:
  explicit Sprite(SpriteDef def);

  const std::string& texturePath() const { return def_.texturePath; }
  Vec2 textureSize() const { return {def_.textureWidth, def_.textureHeight}; }
  Rect rect() const { return def_.rect; }
  Vec2 pivot() const { return def_.pivot; }
  float pixelsPerUnit() const { return def_.pixelsPerUnit; }
  SpriteBorder border() const { return def_.border; }
  bool hasBorder() const { return def_.border != SpriteBorder{}; }
  // True when the picture could not be read; a stand-in of the same layout is drawn instead.
  bool isPlaceholder() const { return def_.placeholder; }

  // Size in world units: the rect divided by pixels per unit.
  Vec2 size() const {
    return {def_.rect.width / def_.pixelsPerUnit, def_.rect.height / def_.pixelsPerUnit};
  }
  // The rect in texture coordinates, 0..1 from the picture's bottom-left.
  Rect uvRect() const;

 private:
  SpriteDef def_;
};

}  // namespace engine
