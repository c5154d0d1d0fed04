/*
 * Makes sprites in memory, puts them on objects in a world and compares vectors and boxes within a
 * tolerance, so that render tests need no picture files. makeSprite gives the caller ownership,
 * while addSpriteObject hands the renderer just a raw pointer, so the test has to keep the sprite
 * for as long as the renderer uses it. The box check runs the vector check twice, on the center
 * and on the extents.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/math/bounds.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace engine::render_test {

// A sprite of a `widthPx` x `heightPx` picture, made in code (no file).
inline std::unique_ptr<Sprite> makeSprite(float widthPx, float heightPx, float pixelsPerUnit = 100,
                                          Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {}) {
  SpriteDef def;
  def.texturePath = "test/picture.png";
  def.textureWidth = widthPx;
  def.textureHeight = heightPx;
  def.rect = {0, 0, widthPx, heightPx};
  def.pixelsPerUnit = pixelsPerUnit;
  def.pivot = pivot;
  def.border = border;
  return std::make_unique<Sprite>(def);
}

// An object with a sprite renderer at the given layer and order.
inline SpriteRenderer* addSpriteObject(World& world, const std::string& name, Sprite& sprite,
                                       std::string_view layer = "Default", int order = 0,
                                       Transform* parent = nullptr) {
  GameObject* go = world.createObject(name, parent);
  auto* sr = go->addComponent<SpriteRenderer>();
  sr->setSprite(&sprite);
  sr->setSortingLayerName(layer);
  sr->setSortingOrder(order);
  return sr;
}

// Checks the axes one by one with EXPECT, so a single call can report up to three failures and the
// test still goes on.
inline void expectVecNear(const Vec3& expected, const Vec3& actual, float tolerance,
                          const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance)
      << what << ".x: expected " << expected << ", got " << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance)
      << what << ".y: expected " << expected << ", got " << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance)
      << what << ".z: expected " << expected << ", got " << actual;
}

inline void expectBoundsNear(const Bounds& expected, const Bounds& actual,
                             float tolerance = 1e-4f) {
  // Adds both whole boxes to a failure on a single axis below; the trace ends when this function
  // returns.
  SCOPED_TRACE(::testing::Message() << "expected " << expected << ", got " << actual);
  expectVecNear(expected.center, actual.center, tolerance, "center");
  expectVecNear(expected.extents, actual.extents, tolerance, "extents");
}

}  // namespace engine::render_test
