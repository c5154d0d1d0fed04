#pragma once

#include "engine/core/world.h"

namespace engine {

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

// The screen the game is shown on. The platform sets its pixel size; cameras read it.
class Screen : public WorldSystem {
 public:
  // The reference screen the scenes were laid out for (landscape 16:10).
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 800;

  explicit Screen(World&) {}
  static Screen& of(World& world) { return world.system<Screen>(); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Both must be positive.
  void setSize(int width, int height);

  // Recorded for the platform; a desktop window does not rotate.
  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine
