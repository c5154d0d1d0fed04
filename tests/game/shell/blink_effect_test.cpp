/*
 * Runs a world frame by frame for two simulated minutes and checks that BlinkEffect flips a
 * sprite's alpha between 0 and 1 at irregular intervals. After each step the test reads the
 * sprite's colour and, when the alpha has changed, records how long the last value held on the
 * world's own clock. The bounds on those lengths, the count of running routines and the stop on
 * deactivation are then checked.
 */
#include "game/shell/blink_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(BlinkEffectTest, AStarIsHiddenAndShownInTurnForRandomSpellsOfUpToASecond) {
  engine::World world;
  engine::SpriteDef def;
  def.texturePath = "art/star_twinkle.svg";
  def.textureWidth = def.textureHeight = 48;
  def.rect = {0, 0, 48, 48};
  engine::Sprite picture(def);
  engine::GameObject* star = world.createObject("Star");
  auto* sprite = star->addComponent<engine::SpriteRenderer>();
  sprite->setSprite(&picture);
  star->addComponent<BlinkEffect>();

  world.step(kFrame);
  EXPECT_EQ(sprite->color().a, 0) << "hidden from the first frame";
  // Spells of one alpha, in seconds, over two minutes.
  std::vector<float> spells;
  // The step above has already hidden the star, so the first spell is alpha 0 counted from the end
  // of that step.
  float alpha = 0, since = world.time().time;
  for (int i = 0; i < 120 * 60; ++i) {
    world.step(kFrame);
    const engine::Color c = sprite->color();
    ASSERT_TRUE(c.a == 0 || c.a == 1) << c.a;
    ASSERT_EQ(c.r, 1);
    if (c.a != alpha) {
      spells.push_back(world.time().time - since);
      alpha = c.a;
      since = world.time().time;
    }
    ASSERT_LE(world.scheduler().routineCount(), 2u) << "a fresh routine each round, no pile";
  }
  ASSERT_GT(spells.size(), 100u) << "it keeps twinkling";
  for (float s : spells) {
    // A flip is seen only at a step, so a spell lasts at least one frame; the factor 0.99 absorbs
    // rounding from subtracting two float times.
    EXPECT_GE(s, kFrame * 0.99f);
    EXPECT_LE(s, BlinkEffect::kMaxWaitSeconds + 2 * kFrame);
  }
  const auto [shortest, longest] = std::minmax_element(spells.begin(), spells.end());
  EXPECT_LT(*shortest, 0.2f) << "spells of every length";
  EXPECT_GT(*longest, 0.8f) << "spells of every length";

  star->setActive(false);  // a routine stops with its object
  world.step(kFrame);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace game
