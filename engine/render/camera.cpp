#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace engine {

void Camera::describe(TypeBuilder<Camera>& t) {
  fields(t)
      .field("orthographicSize", &Camera::orthographicSize_, {.min = 0.0001f})
      .field("backgroundColor", &Camera::backgroundColor_);
}

Camera* Camera::main(World& world) {
  for (GameObject* go : world.findObjectsWithTag(kMainCameraTag)) {
    for (Camera* cam : go->getComponents<Camera>()) {
      if (cam->isActiveAndEnabled()) return cam;
    }
  }
  return nullptr;
}

void Camera::setOrthographicSize(float size) {
  if (!ENGINE_CHECK(size > 0, "an orthographic size is positive")) return;
  orthographicSize_ = size;
}

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  const Screen& screen = Screen::of(world());
  return float(screen.width()) / float(screen.height());
}

void Camera::setAspect(float aspect) {
  if (!ENGINE_CHECK(aspect > 0, "an aspect ratio is positive")) return;
  aspect_ = aspect;
}

namespace {

// Pixels this far off the screen mean nothing, and beyond about 1e38 the arithmetic below turns
// into infinity, then NaN in any difference of two points. A scripted or broken pointer is held
// to this reach; NaN counts as the screen's corner.
constexpr float kMaxScreenReach = 1e7f;  // pixels

float withinReach(float pixels) {
  if (std::isnan(pixels)) return 0;
  return std::clamp(pixels, -kMaxScreenReach, kMaxScreenReach);
}

}  // namespace

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  const Screen& s = Screen::of(world());
  const Vec3 c = transform().position();
  const float w = float(s.width()), h = float(s.height());
  const Vec3 p{withinReach(screen.x), withinReach(screen.y), withinReach(screen.z)};
  return {c.x + (2 * p.x / w - 1) * halfWidth(), c.y + (2 * p.y / h - 1) * orthographicSize_,
          c.z + p.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& p) const {
  const Screen& s = Screen::of(world());
  const Vec3 c = transform().position();
  const float w = float(s.width()), h = float(s.height());
  return {((p.x - c.x) / halfWidth() + 1) * w / 2, ((p.y - c.y) / orthographicSize_ + 1) * h / 2,
          p.z - c.z};
}

}  // namespace engine
