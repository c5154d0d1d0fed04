#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

// A skeleton bone. It points along its local +x axis; its tip is at (length, 0, 0) in its own
// space, where the length is its linked child bone's local x (never below 0) when it has one.
class Bone2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "Bone2D";
  static void describe(TypeBuilder<Bone2D>& t);

  float length() const;
  void setLength(float length) { length_ = length; }
  Transform* child() const { return child_.get(); }
  void setChild(Ref<Transform> child) { child_ = std::move(child); }
  Vec3 tipPosition() const { return transform().transformPoint({length(), 0, 0}); }

 private:
  float length_ = 1;
  Ref<Transform> child_;
};

}  // namespace engine
