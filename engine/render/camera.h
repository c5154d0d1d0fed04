#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

class World;

// An orthographic camera looking along +z, not rotated, seeing the whole screen.
class Camera : public Component {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  static constexpr std::string_view kMainCameraTag = "MainCamera";
  static constexpr float kDefaultOrthographicSize = 5;  // shows 10 units of height
  static void describe(TypeBuilder<Camera>& t);

  // The enabled camera on the first active object tagged "MainCamera"; null when there is none.
  static Camera* main(World& world);

  // Half the view height in world units; must be positive.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size);
  // Width over height. Follows the screen until set; once set it stays, whatever the screen
  // shape (the picture is stretched), until resetAspect().
  float aspect() const;
  void setAspect(float aspect);
  void resetAspect() { aspect_.reset(); }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color c) { backgroundColor_ = c; }

  // Screen points are pixels from the bottom-left; their z is a distance from the camera along
  // its view. A pointer position (z = 0) therefore converts to a point at the camera's own z.
  // Screen points far off the screen (beyond ten million pixels) or NaN are held to that reach,
  // so a finite camera always gives a finite point.
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // Half the view width in world units.
  float halfWidth() const { return orthographicSize_ * aspect(); }

 private:
  float orthographicSize_ = kDefaultOrthographicSize;
  std::optional<float> aspect_;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace engine
