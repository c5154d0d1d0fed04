#pragma once

#include <string>

#include "engine/core/asset.h"
#include "engine/math/vec.h"

namespace engine {

// A whole picture, for drawing stretched over a screen rectangle (overlays). Lives in the asset
// store for the whole run.
class Texture : public Asset {
 public:
  Texture(std::string path, std::string name, Vec2 pixelSize, bool placeholder)
      : pixelSize_(pixelSize), placeholder_(placeholder) {
    setIdentity(std::move(path), std::move(name));
  }

  Vec2 pixelSize() const { return pixelSize_; }
  // True when the picture could not be read; a stand-in is drawn instead.
  bool isPlaceholder() const { return placeholder_; }

 private:
  Vec2 pixelSize_;
  bool placeholder_;
};

}  // namespace engine
