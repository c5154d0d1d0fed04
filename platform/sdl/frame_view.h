#pragma once

#include "engine/math/vec.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/letterbox.h"

namespace platform {

// How one frame lands on a render target: the game area inside the target, and the engine
// screen size that the camera and the user-interface rects are laid out for. The two sizes
// match in a window; a screenshot of another size scales the screen into its area.
struct FrameView {
  Letterbox area;
  int screenWidth = 0;
  int screenHeight = 0;

  // A view that fills `targetWidth` x `targetHeight`, letterboxed to the screen's aspect.
  static FrameView fit(int targetWidth, int targetHeight, int screenWidth, int screenHeight);
};

// A world point seen by the camera, in target pixels from the target's top-left. Same maths as
// the camera's world-to-screen conversion, with the game area standing for the screen.
engine::Vec2 worldToTarget(const engine::CameraView& camera, const FrameView& view,
                           const engine::Vec3& world);
// A screen point (pixels from the engine screen's bottom-left) in target pixels.
engine::Vec2 screenToTarget(const FrameView& view, engine::Vec2 screen);
// Target pixels per engine screen pixel, horizontally and vertically.
engine::Vec2 screenScale(const FrameView& view);

}  // namespace platform
