/*
 * Works out where a frame lands on its target and converts points to match. fit() letterboxes the
 * screen's aspect into the target; the conversions scale a point into the game area, then let
 * Letterbox add the bars and flip y.
 */
#include "platform/sdl/frame_view.h"

#include "engine/core/check.h"

namespace platform {

FrameView FrameView::fit(int targetWidth, int targetHeight, int screenWidth, int screenHeight) {
  if (!ENGINE_CHECK(screenWidth > 0 && screenHeight > 0, "a screen has a positive size")) return {};
  FrameView view;
  view.area = Letterbox::fit(targetWidth, targetHeight, float(screenWidth) / float(screenHeight));
  view.screenWidth = screenWidth;
  view.screenHeight = screenHeight;
  return view;
}

engine::Vec2 worldToTarget(const engine::CameraView& camera, const FrameView& view,
                           const engine::Vec3& world) {
  const float s = camera.orthographicSize;
  const float halfWidth = s * camera.aspect;
  // Maps -halfWidth..halfWidth to 0..area width. With orthographicSize 5, aspect 2 and an 800
  // pixel wide area, a point 5 units right of the camera gives (0.5 + 1) * 400 = 600.
  const float gx = ((world.x - camera.position.x) / halfWidth + 1) * float(view.area.width) / 2;
  const float gy = ((world.y - camera.position.y) / s + 1) * float(view.area.height) / 2;
  return view.area.gameToWindow({gx, gy});
}

engine::Vec2 screenScale(const FrameView& view) {
  return {float(view.area.width) / float(view.screenWidth),
          float(view.area.height) / float(view.screenHeight)};
}

engine::Vec2 screenToTarget(const FrameView& view, engine::Vec2 screen) {
  const engine::Vec2 k = screenScale(view);
  return view.area.gameToWindow({screen.x * k.x, screen.y * k.y});
}

}  // namespace platform
