// The self-dragged pieces of the jigsaw and of the shape matching, played through the input
// service with simulated time: held, let go on or off their outline, on their way back, locked,
// and the board's way back to the shop after the last one. Both boards play every case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/minigames/jigsaw.h"
#include "game/minigames/jigsaw_drag.h"
#include "game/minigames/maching_shapes.h"
#include "game/minigames/maching_shapes_drag.h"
#include "tests/game/minigames/minigames_fixture.h"

namespace game::minigames_test {
namespace {

struct BoardKind {
  const char* name;  // the board's object, which its pieces look for
  int pieces;
};

std::ostream& operator<<(std::ostream& os, const BoardKind& b) {
  return os << b.name;
}

class BoardTest : public MinigamesTest, public ::testing::WithParamInterface<BoardKind> {
 protected:
  static constexpr float kRestSeconds = 1.1f;  // past every return and lock

  void SetUp() override {
    MinigamesTest::SetUp();
    const BoardKind kind = GetParam();
    engine::World::BuildScope build(world);
    engine::GameObject* board = world.createObject(kind.name);
    std::vector<engine::Ref<engine::GameObject>> slots;
    for (int i = 0; i < kind.pieces; ++i) {
      const std::string name = "Piece" + std::to_string(i + 1);
      engine::GameObject* outline = world.createObject(name + "Shadow");
      outline->transform().setPosition({-2 + 1.5f * float(i), 2.5f, 0});
      addSprite(*outline, 1);
      engine::GameObject* piece = box(name, {-6 + 1.5f * float(i), -2, 0});
      addSprite(*piece, 2);
      if (kind.pieces == Jigsaw::kPieces) {
        piece->addComponent<JigsawDrag>();
      } else {
        piece->addComponent<MachingShapesDrag>();
      }
      pieces.push_back(piece);
      // The jigsaw deals its pieces out over its slots; these slots lie where the pieces are.
      engine::GameObject* slot = world.createObject("Slot" + std::to_string(i + 1));
      slot->transform().setPosition(piece->transform().position());
      slots.push_back(slot);
    }
    if (kind.pieces == Jigsaw::kPieces) {
      auto* jigsaw = board->addComponent<Jigsaw>();
      jigsaw->pos = slots;
      jigsaw->parts = {pieces.begin(), pieces.end()};
    } else {
      board->addComponent<MachingShapes>();
    }
  }
  void settleIn() {
    frame();
    clearPlayed();
  }

  Vec3 at(engine::GameObject* o) { return o->transform().position(); }
  Vec3 outlineOf(int i) {
    return world.find("Piece" + std::to_string(i + 1) + "Shadow")->transform().position();
  }
  int orderOf(engine::GameObject* o) {
    return o->getComponent<engine::SpriteRenderer>()->sortingOrder();
  }
  bool grabbable(engine::GameObject* o) {
    auto* box = o->getComponent<engine::BoxCollider2D>();
    return box && box->enabled() && o->getComponent<PieceDrag>();
  }
  int placed() {
    engine::GameObject* board = world.find(GetParam().name);
    if (auto* j = board->getComponent<Jigsaw>()) return j->placed();
    return board->getComponent<MachingShapes>()->placed();
  }
  bool leaving() {
    engine::GameObject* board = world.find(GetParam().name);
    for (const auto& c : board->components())
      if (c->isInvoking("loading")) return true;
    return false;
  }
  // Drags piece i from its middle onto its outline, then waits for it to settle.
  void lock(int i) {
    engine::GameObject* p = pieces[size_t(i)];
    down(at(p));
    moveTo(outlineOf(i) + Vec3{0.05f, -0.05f, 0});
    up();
  }
  // Presses piece i, puts it exactly at `to` and lets go there.
  void letGoAt(int i, Vec3 to) {
    engine::GameObject* p = pieces[size_t(i)];
    down(at(p));
    p->transform().setPosition(to);
    up();
  }

  std::vector<engine::GameObject*> pieces;
};

TEST_P(BoardTest, AHeldPieceDrawsInFrontAndFollowsTheFingerAtItsGrabOffset) {
  settleIn();
  engine::GameObject* p = pieces[0];
  const Vec3 start = at(p);
  std::vector<std::string> heard;
  PieceDrag* drag = p->getComponent<PieceDrag>();
  drag->ActionDownEvent.add(this, [&] { heard.push_back("down"); });
  drag->ActionMoveEvent.add(this + 1, [&] { heard.push_back("move"); });
  drag->ActionUpEvent.add(this + 2, [&] { heard.push_back("up"); });

  down(start + Vec3{0.3f, 0.2f, 0});
  EXPECT_EQ(orderOf(p), OutlinePieceDrag::kHeldOrder);
  EXPECT_EQ(played(), (std::vector<std::string>{"click"}));
  moveTo({1, 0, 0});
  EXPECT_NEAR(at(p).x, 0.7f, 2e-3);
  EXPECT_NEAR(at(p).y, -0.2f, 2e-3);
  EXPECT_EQ(at(p).z, 0) << "the pointer converts at the camera's depth; the piece stays at 0";
  up();
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "move", "up"}));
  EXPECT_EQ(drag->pos, start) << "where it was picked up";
}

TEST_P(BoardTest, APieceLocksOnlyStrictlyWithinTheDistanceOfItsOutline) {
  settleIn();
  const float d = PieceDrag::kLockDistance;
  // Let go at these offsets from its outline, the first piece always comes back...
  const Vec2 returns[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {0.19f, d}, {0.5f, 0}};
  for (Vec2 off : returns) {
    letGoAt(0, outlineOf(0) + Vec3{off.x, off.y, 0});
    runFor(kRestSeconds);
    engine::GameObject* p = pieces[0];
    ASSERT_TRUE(grabbable(p)) << "locked when let go at offset " << off;
    EXPECT_EQ(at(p), p->getComponent<PieceDrag>()->pos) << off;
    EXPECT_EQ(orderOf(p), OutlinePieceDrag::kReturnedOrder) << off;
  }
  // ...and at these each piece in turn locks onto its outline for good.
  const Vec2 locks[] = {{0, 0}, {0.19f, 0}, {0, -0.19f}, {-0.19f, 0.19f}};
  for (int i = 0; i < int(std::size(locks)); ++i) {
    const Vec2 off = locks[i];
    letGoAt(i, outlineOf(i) + Vec3{off.x, off.y, 0});
    runFor(kRestSeconds);
    engine::GameObject* p = pieces[size_t(i)];
    EXPECT_EQ(at(p), outlineOf(i)) << "let go at offset " << off;
    EXPECT_EQ(orderOf(p), OutlinePieceDrag::kLockedOrder) << off;
    EXPECT_FALSE(p->getComponent<engine::BoxCollider2D>()) << off;
    EXPECT_FALSE(p->getComponent<PieceDrag>()) << off;
  }
  EXPECT_EQ(placed(), int(std::size(locks)));
  EXPECT_EQ(runningTweens(), 0u);
}

TEST_P(BoardTest, APieceOnItsWayBackCannotBeCaught) {
  settleIn();
  engine::GameObject* p = pieces[1];
  const Vec3 start = at(p);
  down(start);
  moveTo({4, 1, 0});  // off its outline, on a way home that passes no other piece
  up();
  runFor(0.5f);
  const Vec3 halfway = at(p);
  ASSERT_GT(Vec3::distance(halfway, start), 0.1f);
  clearPlayed();
  down(halfway);
  moveTo(halfway + Vec3{0, 2, 0});
  up();
  EXPECT_TRUE(played().empty()) << "no pick-up click";
  runFor(kRestSeconds);
  EXPECT_EQ(at(p), start) << "it went on home and nothing took it along";
  EXPECT_EQ(orderOf(p), OutlinePieceDrag::kReturnedOrder);
  ASSERT_TRUE(grabbable(p));
  down(start);
  EXPECT_EQ(played(), (std::vector<std::string>{"click"})) << "home again it can be picked";
  up();
  runFor(kRestSeconds);
  EXPECT_EQ(runningTweens(), 0u);
}

TEST_P(BoardTest, OnlyTheLastPieceLeadsBackToTheShopASecondLater) {
  settleIn();
  const int n = GetParam().pieces;
  for (int i = 0; i < n - 1; ++i) lock(i);
  runFor(2);
  EXPECT_EQ(placed(), n - 1);
  EXPECT_FALSE(leaving());
  EXPECT_TRUE(loadsAsked().empty());
  const std::vector<std::string> clicksAndSnaps = played();
  EXPECT_EQ(std::count(clicksAndSnaps.begin(), clicksAndSnaps.end(), "hit"), n - 1);

  // A locked piece takes no more touches.
  clearPlayed();
  down(at(pieces[0]));
  moveTo({0, -3, 0});
  up();
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(at(pieces[0]), outlineOf(0));

  lock(n - 1);
  EXPECT_TRUE(leaving());
  runFor(0.95f);
  EXPECT_TRUE(loadsAsked().empty()) << "not before the second is over";
  runFor(0.1f);
  EXPECT_EQ(loadsAsked(), (std::vector<std::string>{"10.Shop"}));
  EXPECT_EQ(placed(), n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(at(pieces[size_t(i)]), outlineOf(i)) << i;
}

TEST_P(BoardTest, APieceWithoutAnOutlineStaysWhereItIsLetGo) {
  settleIn();
  world.destroy(world.find("Piece1Shadow"));
  frame();
  down(at(pieces[0]));
  moveTo({0, 0, 0});
  up();
  runFor(kRestSeconds);
  EXPECT_NEAR(Vec3::distance(at(pieces[0]), {0, 0, 0}), 0, 1e-3);
  EXPECT_TRUE(grabbable(pieces[0]));
  EXPECT_TRUE(
      engine::Log::instance().contains("piece \"Piece1\" has no outline \"Piece1Shadow\" in the "
                                       "scene; it stays where it was let go"));
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardTest,
                         ::testing::Values(BoardKind{"Jigsaw", Jigsaw::kPieces},
                                           BoardKind{"Maching", MachingShapes::kShapes}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game::minigames_test
