/*
 * Checks that GameManager::Instance() hands out one lasting object with known starting values, and
 * that its list of won dolls keeps order and duplicates. The object outlives each test, so the
 * tests share its state: one expects the list to be empty, the other puts back what it found.
 */
#include "game/shell/game_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.h"

namespace game {
namespace {

TEST(GameManagerTest, OneObjectForTheWholeRunMadeWithItsStartingValues) {
  GameManager& first = GameManager::Instance();
  EXPECT_EQ(&GameManager::Instance(), &first);
  // Tests that win dolls put the list back as they found it.
  EXPECT_TRUE(first.DollToBeGenerated.empty());
  EXPECT_FALSE(first.b_ExitDialogEnable);
  EXPECT_FALSE(first.texture);
  EXPECT_EQ(first.boolyesno, "");
  // The few declared values that do not start at zero.
  EXPECT_EQ(first.i_TruckNo, 1);
  EXPECT_EQ(first.i_TruckColorNo, 3);
  EXPECT_EQ(first.i_SelectedCar, 1);
  EXPECT_EQ(first.i_SelectedColor, 1);
  EXPECT_EQ(first.i_SelectedTyre, 1);
}

TEST(GameManagerTest, WonDollsKeepEveryWinDuplicatesIncludedAcrossReads) {
  engine::SpriteDef def;
  def.texturePath = "emoji/1f9f8.svg";
  def.textureWidth = def.textureHeight = 100;
  def.rect = {0, 0, 100, 100};
  auto teddy = std::make_unique<engine::Sprite>(def);
  def.texturePath = "emoji/1f984.svg";
  auto unicorn = std::make_unique<engine::Sprite>(def);

  auto& dolls = GameManager::Instance().DollToBeGenerated;
  // A copy, whereas dolls refers to the live list. Sizes and indexes below are counted from it, so
  // entries already there would not upset the checks.
  const auto before = dolls;
  dolls.emplace_back(teddy.get());
  dolls.emplace_back(unicorn.get());
  dolls.emplace_back(teddy.get());
  const auto& again = GameManager::Instance().DollToBeGenerated;
  ASSERT_EQ(again.size(), before.size() + 3);
  EXPECT_EQ(again[before.size()].get(), teddy.get());
  EXPECT_EQ(again[before.size() + 1].get(), unicorn.get());
  EXPECT_EQ(again[before.size() + 2].get(), teddy.get());
  // Both sprites are freed when this test ends while the list lives on, so the entries pointing at
  // them are taken out first.
  dolls = before;
}

}  // namespace
}  // namespace game
