/*
 * Works out a bone's length on each call, so a linked child that moves changes it at once and the
 * stored length is ignored.
 */
#include "engine/render/bone_2d.h"

#include <algorithm>

#include "engine/core/field.h"

namespace engine {

void Bone2D::describe(TypeBuilder<Bone2D>& t) {
  fields(t)
      .field("length", &Bone2D::length_, {.min = 0})
      .field("child", &Bone2D::child_, {.tooltip = "the next bone; sets the length"});
}

float Bone2D::length() const {
  if (Transform* c = child_.get()) return std::max(0.0f, c->localPosition().x);
  return length_;
}

}  // namespace engine
