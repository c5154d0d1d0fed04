/*
 * Accepts a new pixel size only when both sides are positive, otherwise keeping the old.
 */
#include "engine/render/screen.h"

#include "engine/core/check.h"

namespace engine {

void Screen::setSize(int width, int height) {
  if (!ENGINE_CHECK(width > 0 && height > 0, "a screen has a positive pixel size")) return;
  width_ = width;
  height_ = height;
}

}  // namespace engine
