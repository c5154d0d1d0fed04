// The claw machine: the joystick and its limits, the go button's run (down, close, up, over to
// the drop point, open) stepped by physics, the win by a doll's collision and the back sign.
#include "game/minigames/claw_machine.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "tests/game/minigames/minigames_fixture.h"

namespace game::minigames_test {
namespace {

// Each part of the machine is its own object, wired to the ClawMachine component by SetUp. Tests
// move the claw, if they need to, before the first frame and then drive the machine through
// touches alone.
class ClawMachineTest : public MinigamesTest {
 protected:
  static constexpr float kRest = 2;  // the claw's height at the start

  void SetUp() override {
    MinigamesTest::SetUp();
    engine::World::BuildScope build(world);
    handle = world.createObject("Handle");
    handle->transform().setPosition({-4, -3, 0});
    handle->addComponent<engine::CircleCollider2D>()->setRadius(0.5f);
    claw = world.createObject("Catcher");
    claw->transform().setPosition({0, kRest, 0});
    auto* rb = claw->addComponent<engine::Rigidbody2D>();
    // Kinematic, so gravity does not pull the claw down and its height changes only when it is
    // moved.
    rb->bodyType = engine::RigidbodyType2D::Kinematic;
    rb->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
    // Left is made first, so it is child 0 and right is child 1; finger() depends on that order.
    for (float side : {-0.5f, 0.5f}) {
      engine::GameObject* f =
          world.createObject(side < 0 ? "LeftFinger" : "RightFinger", &claw->transform());
      f->transform().setLocalPosition({side, -0.2f, 0});
    }
    tick = box("Go", {4, -3, 0}, {1.2f, 1.2f});
    back = box("Back", {-6, 4, 0}, {1, 1});
    hum = world.createObject("ClawMachineSound")->addComponent<engine::AudioSource>();
    hum->clip = sound("hum");
    hum->loop = true;
    hum->playOnAwake = false;
    toy = world.createObject("toySound")->addComponent<engine::AudioSource>();
    toy->clip = sound("squeak");
    toy->playOnAwake = false;
    chute = box("Chute", {-2, -4, 0}, {3, 0.4f});
    // The component sits on the chute itself, whose collider is what the dolls land on in the win
    // tests.
    machine = chute->addComponent<ClawMachine>();
    machine->Handle = handle;
    machine->Catcher = claw;
    machine->tick = tick;
    machine->back = back;
  }

  Vec3 clawAt() { return claw->transform().position(); }
  // Maps an angle given as 0 to 360 onto -180 to 180, so that a tilt of -25, read back as 335,
  // compares as -25.
  float angleOf(engine::GameObject* o) {
    float z = o->transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  float finger(int i) { return angleOf(&claw->transform().child(size_t(i))->gameObject()); }
  // The collider is what makes the button pressable, so its enabled flag tells whether a run has
  // locked it.
  bool goButtonOn() { return tick->getComponent<engine::BoxCollider2D>()->enabled(); }
  int toySounds() {
    int n = 0;
    for (const auto& r : world.system<engine::Audio>().records())
      if (r.kind == engine::AudioRecord::Kind::Play && r.clip == "squeak") ++n;
    return n;
  }
  void pressGo() { tap(tick->transform().position()); }

  engine::GameObject* handle = nullptr;
  engine::GameObject* claw = nullptr;
  engine::GameObject* tick = nullptr;
  engine::GameObject* back = nullptr;
  engine::GameObject* chute = nullptr;
  engine::AudioSource* hum = nullptr;
  engine::AudioSource* toy = nullptr;
  ClawMachine* machine = nullptr;
};

TEST_F(ClawMachineTest, TheJoystickSlidesTheClawAndLettingGoStopsItAtOnce) {
  frame();
  // 0.3 from the knob's middle is inside its radius of 0.5; which side of the middle is touched
  // decides the direction.
  down({-3.7f, -3, 0});  // on the knob, right of its middle
  runFor(1);
  EXPECT_TRUE(machine->handleHeld());
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_NEAR(angleOf(handle), -ClawMachine::kHandleTilt, 0.5f);
  const float x = clawAt().x;
  // About two units a second: the tween started afresh every frame starts from where the one
  // of the frame before has just put the claw, and takes it as far again.
  EXPECT_GT(x, 1.5f);
  EXPECT_LT(x, 2.3f);
  up();
  runFor(1.1f);
  // Compared exactly, after more than a second: any tween left alive on the claw would have moved
  // it.
  EXPECT_EQ(clawAt().x, x) << "stopped where it was";
  EXPECT_FALSE(engine::tween::isTweening(claw->transform()));
  EXPECT_NEAR(angleOf(handle), 0, 1e-3);
  EXPECT_FALSE(hum->isPlaying());
  EXPECT_FALSE(machine->handleHeld());
  EXPECT_EQ(clawAt().y, kRest);

  down({-4.3f, -3, 0});  // left of the middle
  runFor(0.5f);
  up();
  EXPECT_LT(clawAt().x, x);
  runFor(1.1f);
  EXPECT_NEAR(angleOf(handle), 0, 1e-3);
  EXPECT_EQ(runningTweens(), 0u);
}

TEST_F(ClawMachineTest, TheJoystickNeverTakesTheClawPastEitherLimit) {
  frame();
  // The second pass starts from the right limit where the first one ended, so the claw crosses its
  // whole range. Each frame is checked, not just the end, to catch a brief overshoot.
  for (float side : {0.3f, -0.3f}) {
    down({-4 + side, -3, 0});
    for (int f = 0; f < 8 * 60; ++f) {
      frame();
      ASSERT_LE(clawAt().x, ClawMachine::kRightLimit) << "frame " << f;
      ASSERT_GE(clawAt().x, ClawMachine::kDropPointX) << "frame " << f;
    }
    EXPECT_NEAR(clawAt().x, side > 0 ? ClawMachine::kRightLimit : ClawMachine::kDropPointX, 1e-3);
    up();
    runFor(1.1f);
  }
}

TEST_F(ClawMachineTest, ARunGoesDownClosesRisesCarriesToTheDropPointAndOpens) {
  claw->transform().setPosition({1, kRest, 0});
  frame();
  clearPlayed();
  pressGo();
  EXPECT_EQ(played(), (std::vector<std::string>{"click"}));
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_FALSE(goButtonOn());
  // The claw moves one unit a second: from 2 down to 0 by 2 s, back up to 2 by 4 s, then from x =
  // 1 to -2 by 7 s, after which the fingers open. They close to 25 degrees while the claw starts
  // to rise; 18.75 at 2.5 s is three quarters of that half a second in, so the closing eases out
  // instead of running evenly.
  struct Checkpoint {
    float at;  // seconds since the press
    const char* phase;
    float x, y, fingers;
  } timeline[] = {
      {1.0f, "down", 1, 1, 0},   {1.9f, "down", 1, 0.1f, 0},   {2.5f, "up", 1, 0.5f, 18.75f},
      {3.1f, "up", 1, 1.1f, 25}, {4.5f, "carry", 0.5f, 2, 25}, {6.5f, "carry", -1.5f, 2, 25},
      {8.2f, "idle", -2, 2, 0},
  };
  float now = 0;
  for (const Checkpoint& c : timeline) {
    // Times in the table count from the press, so only the difference since the last checkpoint is
    // run: 1.0 s, then 0.9 s, then 0.6 s.
    runFor(c.at - now);
    now = c.at;
    SCOPED_TRACE(testing::Message() << c.at << " s after the press");
    // A machine that says it is running but is in none of the three phases yields "?", which
    // matches no row and so fails.
    const std::string phase = machine->descending() ? "down"
                              : machine->rising()   ? "up"
                              : machine->carrying() ? "carry"
                              : machine->running()  ? "?"
                                                    : "idle";
    EXPECT_EQ(phase, c.phase);
    EXPECT_NEAR(clawAt().x, c.x, 0.05f);
    EXPECT_NEAR(clawAt().y, c.y, 0.05f);
    EXPECT_NEAR(finger(0), c.fingers, 1.0f);
    EXPECT_NEAR(finger(1), -c.fingers, 1.0f);
  }
  EXPECT_GE(clawAt().y, kRest - 0.001f);
  // The claw is moved in steps, so it need not stop exactly on the drop point; the tolerance
  // allows for a small overrun.
  EXPECT_NEAR(clawAt().x, ClawMachine::kDropPointX, 0.021f);
  EXPECT_EQ(toySounds(), 1) << "once, when the claw had closed";
  EXPECT_FALSE(hum->isPlaying());
  EXPECT_TRUE(goButtonOn());
  EXPECT_EQ(runningTweens(), 0u);
}

TEST_F(ClawMachineTest, DuringARunTheGoButtonAndTheJoystickDoNothing) {
  frame();
  pressGo();
  runFor(0.5f);
  pressGo();  // its collider is off
  down({-3.7f, -3, 0});
  runFor(0.5f);
  EXPECT_FALSE(machine->handleHeld());
  // An exact comparison: even one frame of joystick movement would show.
  EXPECT_EQ(clawAt().x, 0);
  EXPECT_FALSE(engine::tween::isTweening(handle->transform()));
  up();
  float lowest = kRest;
  // Tracking starts one second into the run, when the claw is only halfway down, so its lowest
  // point still lies ahead. A second run started by the extra press would take it deeper than
  // kRunDepth.
  for (int f = 0; f < 4 * 60; ++f) {
    frame();
    lowest = std::min(lowest, clawAt().y);
  }
  EXPECT_NEAR(lowest, kRest - ClawMachine::kRunDepth, 0.021f) << "one run's depth, not two";
}

TEST_F(ClawMachineTest, ARunFromTheDropPointOpensAsSoonAsTheClawHasRisen) {
  claw->transform().setPosition({-2.5f, kRest, 0});
  frame();
  pressGo();
  // Two seconds down and two up end at about 4 s. Since -2.5 is already beyond the drop point, the
  // run is over by 4.1 s with no time for carrying.
  runFor(4.1f);
  EXPECT_FALSE(machine->running());
  EXPECT_EQ(clawAt().x, -2.5f) << "no carrying";
  EXPECT_TRUE(goButtonOn());
  // The run counts as finished while the fingers are still opening, so they are checked only after
  // this extra wait.
  runFor(1.5f);
  EXPECT_NEAR(finger(0), 0, 1e-3);
}

class ClawWinTest : public ClawMachineTest {
 protected:
  // The toy hangs above the chute, which spans x from -3.5 to -0.5, so each x used below lands on
  // it. With its radius of 0.4 it falls 1.4 units from y = -2 to the chute's top at -3.8.
  engine::GameObject* toyAbove(const char* name, const char* tag, float x) {
    engine::World::BuildScope build(world);
    engine::GameObject* o = world.createObject(name);
    o->setTag(tag);
    o->transform().setPosition({x, -2, 0});
    addSprite(*o, 6, 0.9f);
    o->addComponent<engine::CircleCollider2D>()->setRadius(0.4f);
    o->addComponent<engine::Rigidbody2D>();
    return o;
  }
};

TEST_F(ClawWinTest, ADollReachingTheMachineIsWonAndTheShopLoads) {
  auto& won = GameManager::Instance().DollToBeGenerated;
  engine::GameObject* teddy = toyAbove("Teddy", "Doll", -2);
  const engine::Ref<engine::Sprite> picture =
      teddy->getComponent<engine::SpriteRenderer>()->sprite();
  won = {picture};  // won once before: a second win of it counts again
  runFor(1.5f);     // it falls, lands and settles
  ASSERT_EQ(won.size(), 2u);
  EXPECT_EQ(won[1], picture);
  EXPECT_EQ(loadsAsked(), (std::vector<std::string>{"10.Shop"}));
}

TEST_F(ClawWinTest, OnlyADollCountsAndABouncingDollCountsOnce) {
  auto& won = GameManager::Instance().DollToBeGenerated;
  won.clear();
  // The rock and the bunny are two units apart with radii of 0.4, so they fall side by side
  // without touching and each meets the chute on its own.
  toyAbove("Rock", "Untagged", -1);
  engine::GameObject* bunny = toyAbove("Bunny", "Doll", -3);
  runFor(0.6f);
  // Checked as soon as the bunny's first landing has been counted, so that the bounce below is
  // plainly a second collision.
  ASSERT_EQ(won.size(), 1u);
  // It leaves the machine and lands on it again before the shop has loaded.
  bunny->getComponent<engine::Rigidbody2D>()->setVelocity({0, 6});
  runFor(1.5f);
  // Still one: the first win shuts out later collisions of the same doll, whereas two separate
  // wins of one picture both count, as the test above shows.
  EXPECT_EQ(won.size(), 1u);
}

TEST_F(ClawMachineTest, TheBackSignLeadsToTheShopFront) {
  frame();
  clearPlayed();
  tap(back->transform().position());
  EXPECT_EQ(loadsAsked(), (std::vector<std::string>{"4.ShopFront"}));
  EXPECT_EQ(played(), (std::vector<std::string>{"click"}));
}

}  // namespace
}  // namespace game::minigames_test
