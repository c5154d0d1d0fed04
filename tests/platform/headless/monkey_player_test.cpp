/*
 * Plays random input from a seed against a small world and checks that it can be repeated, varies
 * enough, stops when told to and aims at targets. The player steps the world itself and calls back
 * with the frame number and whether things are settled. The callback's answer decides whether the
 * play goes on, and the tests also use it to collect what they compare afterwards.
 */
#include "platform/headless/monkey_player.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/setup/pointer_picking.h"

namespace platform {
namespace {

// A camera over a few boxes the monkey can aim at; no game, only what the engine does.
class MonkeyPlayerTest : public ::testing::Test {
 protected:
  // Places four boxes at x = -6, -2, 2 and 6, with y going -1, 1, -1, 1. The camera stands at z =
  // -10 and the boxes at z = 0, so the distance between them is 10, which the last test relies on.
  static void buildScene(engine::World& world) {
    engine::Screen::of(world).setSize(1280, 800);
    engine::installPointerPicking(world);
    engine::GameObject* camera = world.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({0, 0, -10});
    camera->addComponent<engine::Camera>();
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* box = world.createObject("box" + std::to_string(i));
      box->transform().setPosition({-6.0f + 4 * float(i), float(i % 2) * 2 - 1, 0});
      box->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
    }
    // Lets the new objects start without passing any time. It may count as a frame, so tests
    // measure frames from a start value.
    world.step(0);
  }

  // Holds copies of the results, since the world and the player are gone once a run returns.
  struct Played {
    std::vector<std::string> steps;
    MonkeyPlayer::Counts counts;
    std::vector<long> settledFrames;
    long lastFrame = 0;
  };
  // Builds a new world for each run, so two runs with one seed start from the same state. The
  // callback always agrees to go on, and the play must then report success.
  static Played play(uint64_t seed, double seconds) {
    engine::World world;
    buildScene(world);
    MonkeyPlayer monkey(world, seed);
    Played out;
    EXPECT_TRUE(monkey.play(seconds, [&](engine::World&, const MonkeyPlayer::Moment& m) {
      if (m.settled) out.settledFrames.push_back(m.frame);
      out.lastFrame = m.frame;
      return true;
    }));
    out.steps = monkey.recentSteps();
    out.counts = monkey.counts();
    return out;
  }
};

TEST_F(MonkeyPlayerTest, OneSeedPlaysTheSameFramesEveryTimeAndAnotherSeedDoesNot) {
  Played a = play(11, 20);
  Played b = play(11, 20);
  // Same length and scene as the other two runs, so only the seed can account for different steps.
  Played c = play(12, 20);
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.counts.frames, b.counts.frames);
  EXPECT_EQ(a.counts.touches, b.counts.touches);
  EXPECT_EQ(a.settledFrames, b.settledFrames);
  EXPECT_NE(a.steps, c.steps);
}

TEST_F(MonkeyPlayerTest, PlaysEveryKindOfGestureAndComesToRestAtTheEnd) {
  // Five simulated minutes give each kind of gesture, including the rare ones, a chance to come
  // up.
  Played p = play(3, 300);
  for (const char* kind : {"tap", "short drag", "long drag", "fast move", "two fingers",
                           "three fingers", "cancel", "focus lost", "back", "mouse", "rest"}) {
    EXPECT_GT(p.counts.gestureKinds[kind], 0) << kind;
  }
  // At 60 frames a second this is 18000. It is a lower bound because the play may run on to finish
  // and come to rest.
  EXPECT_GE(p.counts.frames, long(300 * 60));
  EXPECT_GT(p.counts.touches, 300) << "more than one a second";
  ASSERT_FALSE(p.settledFrames.empty());
  // The last settled frame has to be the very last frame reported.
  EXPECT_EQ(p.settledFrames.back(), p.lastFrame) << "the last frames are at rest";
}

TEST_F(MonkeyPlayerTest, ACheckThatFailsStopsThePlayInThatFrame) {
  engine::World world;
  buildScene(world);
  MonkeyPlayer monkey(world, 5);
  long calls = 0;
  // Taken after the scene is built, because frames counted before the play do not belong to it.
  const long start = world.time().frameCount;
  EXPECT_FALSE(monkey.play(60, [&](engine::World& w, const MonkeyPlayer::Moment& m) {
    ++calls;
    EXPECT_EQ(m.frame, w.time().frameCount);
    // The first call sees a difference of 1, so calls 1 to 99 return true and the hundredth
    // returns false. That gives both counts of 100 checked below.
    return m.frame - start < 100;
  }));
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(world.time().frameCount - start, 100) << "the world stays at the failing frame";
  EXPECT_FALSE(monkey.recentSteps().empty());
}

TEST_F(MonkeyPlayerTest, AimsAtTheBoxesItIsGivenAsWellAsAtColliders) {
  // A box with no collider, an eightieth of the screen: touches land in it far more often
  // than by chance once the monkey is told about it.
  const engine::Bounds box{{3, 3, 0}, {0.5f, 0.5f, 0.1f}};
  // Both runs use the same seed, scene and length. The only difference is whether the box is
  // offered as a target.
  auto touchesInBox = [&](bool told) {
    engine::World world;
    buildScene(world);
    MonkeyPlayer monkey(world, 21);
    if (told) {
      monkey.setExtraTargets(
          [&](engine::World&, std::vector<engine::Bounds>& out) { out.push_back(box); });
    }
    int inside = 0;
    monkey.play(60, [&](engine::World& w, const MonkeyPlayer::Moment&) {
      auto& input = w.system<engine::Input>();
      // Counts presses only, so a finger held or dragged across the box does not add to the total.
      if (!input.pointerDown()) return true;
      engine::Vec2 p = input.pointerPosition();
      // A depth of 10 from the camera at z = -10 lands on the plane z = 0. The z is then set to 0,
      // so only x and y decide whether the press is inside.
      engine::Vec3 at = engine::Camera::main(w)->screenToWorldPoint({p.x, p.y, 10});
      if (box.contains({at.x, at.y, 0})) ++inside;
      return true;
    });
    return inside;
  };
  const int byChance = touchesInBox(false);
  const int aimed = touchesInBox(true);
  // The margin guards against small numbers: with 0 hits by chance more than 10 are needed, and
  // with 2 more than 18.
  EXPECT_GT(aimed, 4 * byChance + 10) << "by chance " << byChance << ", aimed " << aimed;
}

}  // namespace
}  // namespace platform
