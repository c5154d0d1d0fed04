// The claw machine as a child plays it: the real scene file, the joystick and the go button
// pressed through the input service, the dolls' physics, the win and the shelf in the shop.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/screen.h"
#include "game/minigames/claw_machine.h"
#include "game/shell/game_manager.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

// Steers a claw with a held joystick, sends it down and judges the result by the active scene: a
// catch leads to 10.Shop, while a miss stays at the machine. The list of won dolls lives in the
// GameManager, outside the scene, so SetUp keeps a copy and empties it, and TearDown puts the copy
// back. Every test starts after the dolls have had time to land, because steering aims at where
// they lie.
class ClawMachineSceneTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    saved_ = GameManager::Instance().DollToBeGenerated;
    GameManager::Instance().DollToBeGenerated.clear();
    open("14.ClawMachine");
    runFor(1.5f);  // the dolls fall and land
  }
  void TearDown() override { GameManager::Instance().DollToBeGenerated = saved_; }

  ClawMachine& machine() { return *object("PrizeChute").getComponent<ClawMachine>(); }
  Vec3 knob() { return at("Joystick") + Vec3{0, 1, 0}; }
  // Holds the joystick on the side of `x` until the claw is about there, then lets go.
  void steerTo(float x) {
    // The sign lets one loop serve both directions. From 0.5 to -2 it is -1, so the distance left
    // starts at 2.5 and shrinks to 0.03, where the finger lifts. The limit of 600 frames ends the
    // loop if the claw never gets there.
    const float way = x > at("Claw").x ? 1.0f : -1.0f;
    finger.down(screen(knob() + Vec3{0.25f * way, 0, 0}));
    for (int f = 0; f < 600 && (x - at("Claw").x) * way > 0.03f; ++f) world.step(kFrame);
    finger.up();
    runFor(1.1f);
  }
  void pressGo() { tap(screen(at("GoButton"))); }
  // Presses go and waits for the run and its landing to end (the shop may load meanwhile).
  void run() {
    pressGo();
    // Ends at the first frame on which another scene is active; after a miss it runs through all
    // 720 frames.
    for (int f = 0;
         f < 12 * 60 && world.system<engine::SceneManager>().activeSceneName() == "14.ClawMachine";
         ++f)
      world.step(kFrame);
  }
  std::string scene() { return world.system<engine::SceneManager>().activeSceneName(); }

 private:
  std::vector<engine::Ref<engine::Sprite>> saved_;
};

TEST_F(ClawMachineSceneTest, TheDollsLandInThePitAndTheClawHangsOpenOverThem) {
  EXPECT_FLOAT_EQ(engine::Camera::main(world)->aspect(), 1.5f);
  for (const char* doll : {"Teddy", "Bunny", "Puppy", "Unicorn", "Chick"}) {
    const Vec3 p = at(doll);
    EXPECT_GT(p.x, -0.9f) << doll;
    EXPECT_LT(p.x, 3.25f) << doll;
    EXPECT_GT(p.y, -1.3f) << doll << " rests on the pit's floor or on another doll";
    EXPECT_LT(p.y, 0.5f) << doll;
  }
  EXPECT_EQ(at("Claw"), (Vec3{0.5f, 2, 0}));
}

TEST_F(ClawMachineSceneTest, WhatTheClawDropsIntoTheChuteIsWonAndStandsOnTheShelf) {
  steerTo(at("Teddy").x);
  // The claw's x is compared with itself, so only its height and depth are tested here.
  EXPECT_TRUE(near(at("Claw"), {at("Claw").x, 2, 0})) << "steering keeps the claw's height";
  run();
  // The message is built only on failure, when the machine's scene is still loaded and the teddy
  // can be found.
  ASSERT_EQ(scene(), "10.Shop") << "nothing was won; the teddy is at " << at("Teddy");
  // The claw may bring two dolls at once: the teddy and a neighbour it pushed in.
  const auto won = GameManager::Instance().DollToBeGenerated;
  ASSERT_GE(won.size(), 1u);
  ASSERT_LE(won.size(), 2u);
  runFor(0.1f);
  std::vector<engine::GameObject*> shown;
  // The roots are scanned because two won dolls would share one name, and a lookup by name gives a
  // single object.
  for (engine::Transform* root : world.roots())
    if (root->gameObject().name() == "WonDoll") shown.push_back(&root->gameObject());
  ASSERT_EQ(shown.size(), won.size());
  for (size_t i = 0; i < won.size(); ++i) {
    EXPECT_EQ(shown[i]->getComponent<engine::SpriteRenderer>()->sprite(), won[i].get());
    // A search anchored at position 0 that returns 0 means the path begins with this folder.
    EXPECT_EQ(won[i]->texturePath().rfind("emoji/", 0), 0u) << "a doll's own picture";
  }
  EXPECT_EQ(shown[0]->transform().position(), at("ClawMachineSign/DollSpot"));
}

TEST_F(ClawMachineSceneTest, EachDollAloneInThePitCanBeCaught) {
  const char* dolls[] = {"Teddy", "Bunny", "Puppy", "Unicorn", "Chick"};
  const char* pictures[] = {"1f9f8", "1f430", "1f436", "1f984", "1f425"};
  for (size_t i = 0; i < std::size(dolls); ++i) {
    SCOPED_TRACE(dolls[i]);
    // Loading afresh brings back the dolls that the previous round switched off or won.
    open("14.ClawMachine");
    for (const char* other : dolls)
      if (other != dolls[i]) object(other).setActive(false);
    runFor(1.5f);
    // Emptied each round, so that the size of 1 expected below counts this catch alone.
    GameManager::Instance().DollToBeGenerated.clear();
    steerTo(at(dolls[i]).x);
    run();
    ASSERT_EQ(scene(), "10.Shop") << dolls[i] << " is at " << at(dolls[i]);
    ASSERT_EQ(GameManager::Instance().DollToBeGenerated.size(), 1u);
    EXPECT_EQ(GameManager::Instance().DollToBeGenerated[0]->name(), pictures[i]);
  }
}

TEST_F(ClawMachineSceneTest, ARunOverTheEmptyChuteComesBackOpenReadyAgain) {
  steerTo(-2);
  EXPECT_NEAR(at("Claw").x, -2, 0.05f);
  // Go is pressed directly, since run() waits for a change of scene that an empty run does not
  // bring.
  pressGo();
  runFor(2 + 2 + 1.2f);
  EXPECT_EQ(scene(), "14.ClawMachine");
  EXPECT_FALSE(machine().running());
  EXPECT_NEAR(at("Claw").y, 2, 0.03f);
  // An enabled collider means the button can take a press again.
  EXPECT_TRUE(object("GoButton").getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(object("ClawMachineSound").getComponent<engine::AudioSource>()->isPlaying());
  EXPECT_EQ(runningTweens(), 0u);
  EXPECT_TRUE(GameManager::Instance().DollToBeGenerated.empty());
  bool squeaked = false;
  for (const auto& r : world.system<engine::Audio>().records())
    squeaked = squeaked || r.clip == "toy_squeak";
  EXPECT_TRUE(squeaked) << "the claw squeaks shut whatever it holds";
}

TEST_F(ClawMachineSceneTest, TheBackSignLeadsToTheShopFront) {
  tap(screen(at("BackButton")));
  const auto& loads = world.system<engine::SceneManager>().requests();
  // The request list is checked before its last entry is read.
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back().buildIndex, 2);
  EXPECT_EQ(loads.back().scene, "4.ShopFront");
}

}  // namespace
}  // namespace game::scenario_test
