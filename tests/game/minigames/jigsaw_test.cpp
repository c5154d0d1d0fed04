// The jigsaw's deal: a permutation drawn by rejection, whatever the seed, and the board that
// lays its six pieces out over its six start slots.
#include "game/minigames/jigsaw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/render/screen.h"
#include "game/minigames/jigsaw_drag.h"
#include "tests/game/minigames/minigames_fixture.h"

namespace game::minigames_test {
namespace {

// Checks fairness as well as validity. Sorting an order and comparing it with 0 to 5 proves it a
// permutation, while the counts over 6,000 seeds would expose a shuffle that favours some places.
TEST(JigsawShuffleTest, EverySeedGivesAnOrderOfAllSixAndEachPlaceTakesEachPieceAsOften) {
  constexpr int kSeeds = 6000;
  int counts[6][6] = {};
  // Of the 720 orders of six, 265 leave no piece on its own slot, so 455, or 0.632 of them, leave
  // at least one. That makes about 3,792 of 6,000, with 180 allowed either way.
  int withAPieceOnItsOwnSlot = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    engine::Random random{uint64_t(seed)};
    const std::vector<int> order = Jigsaw::shuffleByRejection(random, Jigsaw::kPieces);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "seed " << seed;
    bool fixed = false;
    for (int j = 0; j < 6; ++j) {
      // order[j] is the piece dealt to slot j. The bound of kSeeds / 40 used on these counts is
      // 150, the 15 % of 1,000.
      counts[j][order[size_t(j)]] += 1;
      fixed = fixed || order[size_t(j)] == j;
    }
    withAPieceOnItsOwnSlot += fixed ? 1 : 0;
  }
  for (int j = 0; j < 6; ++j) {
    for (int v = 0; v < 6; ++v) {
      // 1,000 expected; a uniform draw stays well within 15 % of it over 6,000 seeds.
      EXPECT_NEAR(counts[j][v], kSeeds / 6, kSeeds / 40) << "slot " << j << ", piece " << v;
    }
  }
  // About 63 % of orders of six leave some piece on its own slot.
  EXPECT_NEAR(withAPieceOnItsOwnSlot, kSeeds * 0.632, kSeeds * 0.03);
}

TEST(JigsawShuffleTest, AnEmptyOrOneLongOrderNeedsNoDraw) {
  engine::Random random{1};
  EXPECT_TRUE(Jigsaw::shuffleByRejection(random, 0).empty());
  EXPECT_EQ(Jigsaw::shuffleByRejection(random, 1), (std::vector<int>{0}));
}

class JigsawBoardTest : public MinigamesTest {
 protected:
  // Six slots down the left, six pieces in a row on the right; `slots` and `pieces` may be cut.
  Jigsaw* build(int slotCount = 6, int pieceCount = 6) {
    // Slots share x = -5 and go down by 1.5 from 4 to -3.5, so a height alone identifies a slot.
    // Pieces start at x = 1 and up, so one that was never dealt is easy to tell.
    engine::World::BuildScope build(world);
    auto* jigsaw = world.createObject("Jigsaw")->addComponent<Jigsaw>();
    for (int j = 0; j < slotCount; ++j) {
      engine::GameObject* slot = world.createObject("Slot" + std::to_string(j + 1));
      slot->transform().setPosition({-5, 4 - 1.5f * float(j), 0});
      jigsaw->pos.push_back(slot);
    }
    for (int i = 0; i < pieceCount; ++i) {
      engine::GameObject* piece = box("Piece" + std::to_string(i + 1), {1 + float(i), 0, 0});
      addSprite(*piece, 2);
      piece->addComponent<JigsawDrag>();
      jigsaw->parts.push_back(piece);
    }
    return jigsaw;
  }
  // A multiset keeps duplicates, so two pieces on one slot give a different result from six pieces
  // on six slots.
  std::multiset<float> heightsOfThePieces(const Jigsaw& j) {
    std::multiset<float> out;
    for (const auto& p : j.parts) out.insert(p->transform().position().y);
    return out;
  }
};

TEST_F(JigsawBoardTest, EachSlotTakesExactlyOnePieceWhateverTheSeed) {
  const std::multiset<float> slotHeights{4, 2.5f, 1, -0.5f, -2, -3.5f};
  std::set<std::string> firstSlotHolders;
  for (int seed = 1; seed <= 40; ++seed) {
    // Seeded before the board is built, as the deal draws from the world's generator once the
    // scene runs.
    world.random().setSeed(uint64_t(seed));
    Jigsaw* j = build();
    frame();
    for (const auto& p : j->parts) EXPECT_EQ(p->transform().position().x, -5) << "seed " << seed;
    EXPECT_EQ(heightsOfThePieces(*j), slotHeights) << "seed " << seed;
    for (const auto& p : j->parts) {
      // Height 4 is the first slot's.
      if (p->transform().position().y == 4) firstSlotHolders.insert(p->name());
    }
    // The loops below still read the board's lists, so they must run before frame(), which also
    // clears the old board away before the next seed.
    world.destroy(&j->gameObject());
    for (const auto& p : j->parts) world.destroy(p.get());
    for (const auto& s : j->pos) world.destroy(s.get());
    frame();
  }
  // Five of the six pieces suffice, so one that never happens to reach the first slot in 40 deals
  // does not fail the test.
  EXPECT_GE(firstSlotHolders.size(), 5u) << "the deal changes with the seed";
}

TEST_F(JigsawBoardTest, TheBoardSetsUpTheCameraAndTheLandscapeScreen) {
  // Starts from portrait so that the landscape result can only come from the board.
  engine::Screen::of(world).setOrientation(engine::ScreenOrientation::Portrait);
  build();
  frame();
  EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
  EXPECT_EQ(engine::Screen::of(world).orientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(JigsawBoardTest, ABoardThatCannotBeDealtIsLeftAsTheSceneLaysItOut) {
  // One slot short. The whole deal is refused, not just the sixth piece, so every piece keeps its
  // built position.
  Jigsaw* j = build(5, 6);
  frame();
  for (size_t i = 0; i < j->parts.size(); ++i)
    EXPECT_EQ(j->parts[i]->transform().position(), (Vec3{1 + float(i), 0, 0}));
  EXPECT_TRUE(engine::Log::instance().contains(
      "the jigsaw needs 6 slots and pieces; it has 5 slots and 6 pieces"));
}

}  // namespace
}  // namespace game::minigames_test
