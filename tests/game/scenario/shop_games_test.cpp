// The jigsaw and the shape matching as a child plays them: the real scene files, a finger
// through the input service, simulated time, and the way back to the shop at the end.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider2d.h"
#include "engine/render/screen.h"
#include "game/minigames/piece_drag.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

struct Game {
  const char* scene;
  std::vector<std::string> pieces;
};

class ShopGamesTest : public RealSceneTest, public ::testing::WithParamInterface<Game> {
 protected:
  bool locked(const std::string& piece) {
    return !object(piece).getComponent<PieceDrag>() &&
           !object(piece).getComponent<engine::BoxCollider2D>();
  }
};

TEST_P(ShopGamesTest, EveryPieceOntoItsOutlineAndBackToTheShop) {
  const Game game = GetParam();
  open(game.scene);
  EXPECT_FLOAT_EQ(engine::Camera::main(world)->aspect(), 1.5f);
  EXPECT_EQ(engine::Screen::of(world).orientation(), engine::ScreenOrientation::LandscapeLeft);
  // A piece dropped on another piece's outline comes back.
  const std::string& first = game.pieces[0];
  const Vec3 start = at(first);
  drag(start, at(game.pieces[1] + "Shadow"));
  EXPECT_TRUE(near(at(first), start));
  EXPECT_EQ(orderOf(first), 2);

  for (size_t i = 0; i < game.pieces.size(); ++i) {
    const std::string& piece = game.pieces[i];
    // Held a little off its middle and let go a little off its outline.
    const Vec3 grab = at(piece) + Vec3{0.3f, -0.2f, 0};
    const Vec3 outline = at(piece + "Shadow");
    finger.drag(screen(grab), screen(outline + Vec3{0.3f + 0.1f, -0.2f - 0.1f, 0}), 8);
    runFor(0.6f);
    EXPECT_TRUE(locked(piece)) << piece;
    if (i + 1 < game.pieces.size()) {
      EXPECT_TRUE(near(at(piece), outline)) << piece;
      EXPECT_EQ(orderOf(piece), 3) << piece;
    }
  }
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneName(), game.scene);
  EXPECT_EQ(runningTweens(), 0u);
  runFor(0.5f);
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneName(), "10.Shop")
      << "a second after the last piece";
}

TEST_P(ShopGamesTest, ACancelledDragAndTheBackKeyLeaveNothingHalfWay) {
  const Game game = GetParam();
  open(game.scene);
  const std::string& piece = game.pieces[0];
  const Vec3 start = at(piece);
  finger.down(screen(start));
  finger.moveTo(screen({0, 0, 0}));
  world.system<engine::Input>().beginFrame();
  world.system<engine::Input>().touchCancel(0);  // a call comes in mid-drag
  world.step(kFrame);
  world.system<engine::Input>().beginFrame();
  world.system<engine::Input>().key(engine::KeyCode::Escape, true);
  world.step(kFrame);
  world.system<engine::Input>().key(engine::KeyCode::Escape, false);
  runFor(1.2f);
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneName(), game.scene);
  EXPECT_TRUE(near(at(piece), start)) << "the cancelled drag counts as a let-go off target";
  EXPECT_EQ(orderOf(piece), 2);
  EXPECT_TRUE(object(piece).getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(runningTweens(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Games, ShopGamesTest,
    ::testing::Values(Game{"11.Jigsaw",
                           {"Piece1", "Piece2", "Piece3", "Piece4", "Piece5", "Piece6"}},
                      Game{"12.MachingGame", {"Star", "Heart", "Circle", "Triangle"}}),
    [](const auto& p) { return std::string(p.param.scene).substr(3); });

}  // namespace
}  // namespace game::scenario_test
