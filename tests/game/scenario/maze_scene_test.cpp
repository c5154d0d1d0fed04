// Both mazes as a child plays them: the real scene files, the finger through the input service,
// the ball moved by the physics engine; played to the goal, and tried with a finger that jumps.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/invariants.h"
#include "game/minigames/minigame_invariants.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

// The mazes' grid, as the scenes lay it out: 8 by 5 cells of 1.6 units, their lower-left
// corner at (-6.4, -4.6).
constexpr int kCols = 8, kRows = 5;
constexpr float kCell = 1.6f;
constexpr Vec3 kCorner{-6.4f, -4.6f, 0};

struct Cell {
  int c, r;
  bool operator<(const Cell& o) const { return c != o.c ? c < o.c : r < o.r; }
  bool operator==(const Cell& o) const = default;
};

class MazeSceneTest : public RealSceneTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    registerMinigameInvariants();
    RealSceneTest::open(GetParam());
  }
  static Vec3 middleOf(Cell cell) {
    return kCorner + Vec3{(float(cell.c) + 0.5f) * kCell, (float(cell.r) + 0.5f) * kCell, 0};
  }
  static Cell cellAt(Vec3 p) {
    return {int((p.x - kCorner.x) / kCell), int((p.y - kCorner.y) / kCell)};
  }
  // Open when no wall lies between the two cells' middles.
  bool passable(Cell a, Cell b) {
    const Vec3 from = middleOf(a), to = middleOf(b);
    const engine::Vec2 d{to.x - from.x, to.y - from.y};
    for (const auto& hit :
         world.system<engine::Physics2D>().raycastAll({from.x, from.y}, d * (1 / kCell), kCell)) {
      if (!hit.collider->isTrigger && !hit.collider->attachedRigidbody()) return false;
    }
    return true;
  }
  // The cells from the ball's to the goal's, found through the walls of the scene itself.
  std::vector<Cell> way() {
    const Cell start = cellAt(at("ball")), goal = cellAt(at("Goal"));
    std::map<Cell, Cell> from{{start, start}};
    std::deque<Cell> queue{start};
    while (!queue.empty()) {
      Cell c = queue.front();
      queue.pop_front();
      for (Cell n :
           {Cell{c.c + 1, c.r}, Cell{c.c - 1, c.r}, Cell{c.c, c.r + 1}, Cell{c.c, c.r - 1}}) {
        if (n.c < 0 || n.r < 0 || n.c >= kCols || n.r >= kRows || from.count(n) || !passable(c, n))
          continue;
        from[n] = c;
        queue.push_back(n);
      }
    }
    std::vector<Cell> path;
    if (!from.count(goal)) return path;
    for (Cell c = goal; !(c == start); c = from[c]) path.insert(path.begin(), c);
    return path;
  }
  std::string brokenRules() {
    std::string out;
    for (const auto& f : checkInvariants({world, false}))
      if (f.rule == "the maze ball stays inside the maze's walls")
        out += f.object + ": " + f.detail + "\n";
    return out;
  }
  std::string scene() { return world.system<engine::SceneManager>().activeSceneName(); }
};

TEST_P(MazeSceneTest, TheHintShowsForThreeSecondsThenTheBallIsSteeredToTheGoal) {
  EXPECT_TRUE(object("Hint").activeSelf());
  EXPECT_FLOAT_EQ(engine::Camera::main(world)->aspect(), 1.5f);
  runFor(2.9f);
  EXPECT_TRUE(world.find("Hint")) << "still up just before three seconds";
  runFor(0.2f);
  EXPECT_EQ(world.find("Hint"), nullptr);

  const std::vector<Cell> path = way();
  ASSERT_GE(path.size(), 8u) << "a maze worth the name";
  finger.down(screen(at("ball")));
  for (const Cell& cell : path) {
    // The finger runs ahead along the corridor at about three cells a second.
    const Vec3 from = at("ball"), to = middleOf(cell);
    for (int i = 1; i <= 30 && scene() == GetParam(); ++i) {
      finger.moveTo(screen(from + (to - from) * (float(std::min(i, 10)) / 10)));
      ASSERT_EQ(brokenRules(), "");
    }
    if (scene() != GetParam()) break;
  }
  EXPECT_EQ(scene(), "10.Shop") << "the ball reached the goal";
}

TEST_P(MazeSceneTest, AFingerJumpingStraightToTheGoalLeavesTheBallInItsCorridor) {
  runFor(3.1f);
  finger.down(screen(at("ball")));
  finger.moveTo(screen(at("Goal")));
  for (int f = 0; f < 120; ++f) {
    world.step(kFrame);
    ASSERT_EQ(brokenRules(), "") << "frame " << f;
  }
  finger.up();
  runFor(0.5f);
  // Pulled towards the goal it slides along the walls as far as they let it, and no farther.
  EXPECT_EQ(scene(), GetParam());
  EXPECT_GT(Vec3::distance(at("ball"), at("Goal")), kCell);
}

INSTANTIATE_TEST_SUITE_P(Mazes, MazeSceneTest, ::testing::Values("13.MazeGame 1", "13.MazeGame 2"),
                         [](const auto& p) { return std::string("Maze") + p.param[12]; });

}  // namespace
}  // namespace game::scenario_test
