#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {

// A world stepped at a fixed frame delta, with helpers to make tweened objects.
class TweenFixture : public ::testing::Test {
 protected:
  // 0.1 s frames land exactly on the times the checks are written for.
  static constexpr float kFrame = 0.1f;
  static constexpr float kTolerance = 1e-4f;

  void run(int frames, float delta = kFrame) {
    for (int i = 0; i < frames; ++i) world.step(delta);
  }
  Transform& spawn(const Vec3& position = {}, const char* name = "Mover") {
    GameObject* go = world.createObject(name);
    go->transform().setPosition(position);
    return go->transform();
  }
  TweenManager& tweens() { return world.system<TweenManager>(); }

  World world;
};

inline ::testing::AssertionResult near(const Vec3& actual, const Vec3& expected,
                                       float tolerance = 1e-4f) {
  Vec3 d = (actual - expected).abs();
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

}  // namespace engine
