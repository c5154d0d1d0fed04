#include "engine/render/screen.h"

#include <cassert>

namespace engine {

void Screen::setSize(int width, int height) {
  assert(width > 0 && height > 0 && "a screen has a positive pixel size");
  width_ = width;
  height_ = height;
}

}  // namespace engine
