// The living room as a child plays it: the real scene file, touches through the input service,
// simulated time; what is asserted is what the child would see.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "game/interactables/placing_object_data.h"
#include "game/register_types.h"
#include "tests/game/scenario/building_scene_opening.h"
#include "tests/support/finger.h"
#include "tests/support/real_content.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;

class LivingRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::useRealContent(world);
    scenario_test::openBuildingScene(world, "6.1.BuildingScene", 16, kFrame);
  }

  engine::GameObject& object(const char* path) {
    engine::GameObject* o = world.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Vec3 at(const char* path) { return object(path).transform().position(); }
  std::string parentOf(const char* path) {
    engine::Transform* p = object(path).transform().parent();
    return p ? p->gameObject().name() : "";
  }
  int orderOf(const char* path) {
    return object(path).getComponent<engine::SpriteRenderer>()->sortingOrder();
  }
  std::string layerOf(const char* path) {
    return object(path).getComponent<engine::SpriteRenderer>()->sortingLayerName();
  }

  Vec2 screen(Vec2 w) {
    Vec3 s = engine::Camera::main(world)->worldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
  }
  // A finger drag in screen pixels, then time for the drop to settle.
  void dragScreen(Vec2 from, Vec2 to) {
    // The character bar closes as the room opens, holding the pan still until it is shut.
    for (int i = 0; i < 60 && CameraController::stop; ++i) world.step(kFrame);
    testing_support::Finger(world).drag(from, to, 6);
    for (int i = 0; i < 60; ++i) world.step(kFrame);
  }
  void drag(Vec2 from, Vec2 to) {
    Vec2 a = screen(from);
    Vec2 offset = screen(to) - screen(from);
    dragScreen(a, a + offset);
  }

  engine::World world;
};

TEST_F(LivingRoomTest, OpensOnTheLeftOfAWideRoomWithEveryPropInPlace) {
  EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5);
  EXPECT_FLOAT_EQ(at("Main Camera").x, -8);
  EXPECT_EQ(parentOf("Teddy"), "Point2");
  EXPECT_EQ(parentOf("Books"), "Top2");
  for (const char* prop : {"Teddy", "Ball", "Books", "Lantern", "Apple", "Banana", "Grapes", "Cup",
                           "Plant", "Duck", "Car", "Clock"}) {
    EXPECT_EQ(object(prop).layer(), 8) << prop;
  }
}

TEST_F(LivingRoomTest, TeddyTakenFromTheSofaStandsOnTheFloorInFrontOfIt) {
  Vec3 teddy = at("Teddy");
  drag({teddy.x, teddy.y}, {-9, -4});
  EXPECT_EQ(parentOf("Teddy"), "");
  EXPECT_NEAR(at("Teddy").x, -9, 0.01);
  EXPECT_NEAR(at("Teddy").y, -4, 0.01);
  EXPECT_EQ(layerOf("Teddy"), "Default");
  EXPECT_GT(orderOf("Teddy"), orderOf("Sofa")) << "lower on the screen draws in front";
}

TEST_F(LivingRoomTest, TeddyOnTheFloorJustBehindTheSofaIsDrawnBehindIt) {
  Vec3 teddy = at("Teddy");
  drag({teddy.x, teddy.y}, {-7.6f, -2.55f});  // beside the seat, behind the sofa's arm
  EXPECT_EQ(parentOf("Teddy"), "");
  EXPECT_EQ(layerOf("Teddy"), "Default");
  EXPECT_LT(orderOf("Teddy"), orderOf("Sofa"));
}

TEST_F(LivingRoomTest, CupCarriedAcrossThePannedRoomSnapsOntoTheOtherChair) {
  // Pan: drag the wall from right to left; the camera moves right.
  dragScreen({1100, 600}, {300, 600});
  EXPECT_NEAR(at("Main Camera").x, 2, 0.01);
  Vec3 cup = at("Cup");
  Vec3 seat = at("ChairRight/Seat/Point1");
  drag({cup.x, cup.y}, {seat.x + 0.1f, seat.y + 0.1f});
  EXPECT_EQ(parentOf("Cup"), "Point1");
  EXPECT_NEAR(at("Cup").x, seat.x, 1e-3);
  EXPECT_NEAR(at("Cup").y, seat.y, 1e-3);
  EXPECT_EQ(orderOf("Cup"), 811);  // one above the chair
  EXPECT_FLOAT_EQ(at("Main Camera").x, 2) << "carrying the cup did not pan";
}

TEST_F(LivingRoomTest, AppleDroppedInTheAirFallsToTheFloor) {
  Vec3 apple = at("Apple");
  drag({apple.x, apple.y}, {-7.5f, 3});  // nothing below but the floor
  EXPECT_EQ(parentOf("Apple"), "");
  EXPECT_NEAR(at("Apple").y, -3.6, 1e-3);
  EXPECT_EQ(layerOf("Apple"), "Default");
}

TEST_F(LivingRoomTest, TeddyDraggedTenTimesStaysAtDepthZeroAndStillFallsFromTheAir) {
  const Vec2 spots[] = {{-9, -4}, {-11, -4.2f}};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(::testing::Message() << "drag " << i + 1);
    Vec3 teddy = at("Teddy");
    drag({teddy.x, teddy.y}, spots[i % 2]);
    EXPECT_EQ(parentOf("Teddy"), "");
    EXPECT_NEAR(at("Teddy").y, spots[i % 2].y, 0.01);
    EXPECT_FLOAT_EQ(at("Teddy").z, 0);
  }
  engine::Log::instance().clear();
  Vec3 teddy = at("Teddy");
  drag({teddy.x, teddy.y}, {-7.5f, 3});  // in the air, nothing below but the floor
  EXPECT_NEAR(at("Teddy").x, -7.5, 0.01);
  EXPECT_NEAR(at("Teddy").y, -3.6, 1e-3) << "fell to the floor";
  EXPECT_FLOAT_EQ(at("Teddy").z, 0);
  EXPECT_EQ(layerOf("Teddy"), "Default");
  for (const std::string& line : engine::Log::instance().lines())
    EXPECT_EQ(line.find("found no floor"), std::string::npos) << line;
}

// The tops of the shelf's boards, from its picture (art/shelf.svg: 360 px high at 100 px a unit,
// centred on the shelf at y 0.6; the boards' tops are 108, 222 and 336 px from the top).
constexpr float kShelfBoardTops[] = {2.4f - 1.08f, 2.4f - 2.22f, 2.4f - 3.36f};

float bottomOf(engine::GameObject& prop) {
  engine::Bounds b = prop.getComponent<engine::SpriteRenderer>()->bounds();
  return b.center.y - b.extents.y;
}

TEST_F(LivingRoomTest, ShelfPropsStandOnItsBoardsAndEveryCompartmentHasAPoint) {
  for (const char* prop : {"Lantern", "Books", "Clock"}) {
    // The clock is a little smaller than the others, so it stands a hair above the board.
    EXPECT_NEAR(bottomOf(object(prop)), kShelfBoardTops[0] + 0.025f, 0.03f) << prop;
  }
  auto* area = object("Shelf/ShelfBoards").getComponent<PlacingObjectData>();
  ASSERT_NE(area, nullptr);
  int pointsPerBoard[3] = {0, 0, 0};
  for (const auto& point : area->arrayOfPoints) {
    const float y = point->transform().position().y;
    for (int board = 0; board < 3; ++board) {
      // A prop 0.8 high (the lantern, the books, the ball) has its centre 0.4 above its board.
      if (std::abs(y - 0.4f - kShelfBoardTops[board]) < 1e-3f) ++pointsPerBoard[board];
    }
  }
  EXPECT_EQ(pointsPerBoard[0] + pointsPerBoard[1] + pointsPerBoard[2],
            int(area->arrayOfPoints.size()))
      << "every point stands on a board";
  for (int board = 0; board < 3; ++board) EXPECT_GE(pointsPerBoard[board], 1) << board;

  // The room slides right until the shelf's left half is in view; the duck goes onto the bottom
  // board.
  dragScreen({1100, 600}, {300, 600});
  Vec3 duck = at("Duck");
  drag({duck.x, duck.y}, {9.2f, kShelfBoardTops[2] + 0.3f});
  ASSERT_NE(object("Duck").transform().parent(), nullptr);
  EXPECT_EQ(object("Duck").transform().parent()->parent(), &area->transform());
  EXPECT_NEAR(bottomOf(object("Duck")), kShelfBoardTops[2], 1e-3);
  EXPECT_FLOAT_EQ(at("Duck").z, 0);
  EXPECT_EQ(orderOf("Duck"), orderOf("Shelf") + 1);
}

TEST_F(LivingRoomTest, BallOnTheRugMakesItWiggle) {
  Vec3 ball = at("Ball");
  Vec3 point = at("Rug/Point1");
  drag({ball.x, ball.y}, {point.x, point.y});
  EXPECT_EQ(parentOf("Ball"), "Point1");
  EXPECT_EQ(object("Ball").transform().localPosition(), (Vec3{0, 0, 0}));
  world.step(kFrame);
  EXPECT_EQ(object("Rug").getComponent<engine::Animator>()->currentStateName(), "rug_still")
      << "the wiggle ran and went back to rest";
}

TEST_F(LivingRoomTest, BallPutOnTheRugAgainAndAgainLeavesNoTweenBehind) {
  const Vec3 floor = at("Ball");
  const Vec3 point = at("Rug/Point1");
  auto& tweens = world.system<engine::TweenManager>();
  const size_t atRest = tweens.activeCount();
  for (int round = 1; round <= 8; ++round) {
    SCOPED_TRACE(round);
    drag({floor.x, floor.y}, {point.x, point.y});
    ASSERT_EQ(parentOf("Ball"), "Point1");
    EXPECT_EQ(object("Ball").transform().localPosition(), (Vec3{0, 0, 0}));
    for (int i = 0; i < 60; ++i) world.step(kFrame);  // the wiggle is over
    EXPECT_FALSE(engine::tween::isTweening(object("Ball").transform()));
    EXPECT_EQ(tweens.activeCount(), atRest) << "a long play does not grow the tween list";
    drag({point.x, point.y}, {floor.x, floor.y});
    ASSERT_EQ(parentOf("Ball"), "");
  }
}

TEST_F(LivingRoomTest, DuckPutInTheToyBoxGoesBackToWhereItStarted) {
  Vec3 start = at("Duck");
  dragScreen({1100, 600}, {100, 600});  // pan right to the toy box
  Vec3 mouth = at("ToyBox/ToyBoxMouth");
  drag({start.x, start.y}, {mouth.x, mouth.y});
  EXPECT_EQ(parentOf("Duck"), "");
  EXPECT_NEAR(at("Duck").x, start.x, 1e-3);
  EXPECT_NEAR(at("Duck").y, start.y, 1e-3);
  EXPECT_FLOAT_EQ(object("Duck").transform().localScale().x, 1);
}

}  // namespace
}  // namespace game
