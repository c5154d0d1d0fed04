#pragma once

#include <functional>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"

namespace engine {

class Sprite;

// What the user interface needs from the rest of the engine, injected per world so that this
// module does not depend on drawing: the screen size in pixels and the natural size of a sprite.
// The app wires both to the window's screen and to the sprite assets.
class UiEnvironment : public WorldSystem {
 public:
  // The layout the interface is designed for; also the screen size until a source is set.
  static constexpr Vec2 kReferenceScreenSize{1280, 800};

  using ScreenSizeSource = std::function<Vec2()>;
  // A sprite's natural size in canvas units (its pixel size at 100 pixels per unit), or none
  // when the reference is none or the size is unknown. Called with empty references too.
  using SpriteSizeSource = std::function<std::optional<Vec2>(const Ref<Sprite>&)>;

  explicit UiEnvironment(World&) {}

  void setScreenSizeSource(ScreenSizeSource source) { screenSize_ = std::move(source); }
  Vec2 screenSize() const { return screenSize_ ? screenSize_() : kReferenceScreenSize; }

  void setSpriteSizeSource(SpriteSizeSource source) { spriteSize_ = std::move(source); }
  std::optional<Vec2> spriteSize(const Ref<Sprite>& sprite) const {
    return spriteSize_ ? spriteSize_(sprite) : std::nullopt;
  }

 private:
  ScreenSizeSource screenSize_;
  SpriteSizeSource spriteSize_;
};

}  // namespace engine
