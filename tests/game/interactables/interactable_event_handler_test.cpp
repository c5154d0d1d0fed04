/*
 * Picks up and drops a watering can to check that it tilts while carried, runs its spray and
 * looping sound, and undoes all of this when released. can() places the object and its handler,
 * and the tests then build the rig, settle and press on it. The sound is observed through the loop
 * source that SetUp() hands to the shared SoundManager.
 */
#include "game/interactables/interactable_event_handler.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "tests/game/input/drag_scene_fixture.h"

namespace game::input_test {
namespace {

class InteractableEventHandlerTest : public DragSceneTest {
 protected:
  void SetUp() override {
    DragSceneTest::SetUp();
    auto* loop = SoundManager::instance->gameObject().addComponent<engine::AudioSource>();
    loop->loop = true;
    SoundManager::instance->loopSource = loop;
  }
  // A watering can standing on the floor at a turn of 10 degrees, tilting to `angle` when
  // carried, with a spray of drops and a trickling loop when asked for.
  InteractableEventHandler* can(float angle, bool withEffects) {
    ground("floor", {0, -3.5f, 0}, {40, 3});
    Interactable* item = this->item("can", {-8, -2, 0}, 1, 10);
    item->transform().setEulerAngles({0, 0, 10});
    auto* handler = item->gameObject().addComponent<InteractableEventHandler>();
    handler->rotationAngle = angle;
    // Without effects the handler's spray and sound stay unset and the fixture's spray stays null,
    // so only tests that ask for effects may read it.
    if (withEffects) {
      engine::World::BuildScope build(world);
      engine::GameObject* drops = world.createObject("drops", &item->transform());
      spray = drops->addComponent<engine::ParticleSystem>();
      // Kept from starting by itself, so that an emitting spray can only be the handler's doing.
      spray->setPlayOnAwake(false);
      handler->grainPS = spray;
      handler->soundToPlay = sound("trickle");
    }
    return handler;
  }
  float turn() { return world.find("can")->transform().eulerAngles().z; }
  engine::AudioSource& loop() { return *SoundManager::instance->loopSource; }

  engine::ParticleSystem* spray = nullptr;
};

TEST_F(InteractableEventHandlerTest,
       CarriedObjectTiltsAndPlaysItsEffectsThenTiltsBackBeforeLanding) {
  can(45, true);
  buildRig();
  settle();
  down({-8, -2});
  // Stops the test if the can was not picked up, since the checks below would then mean nothing.
  ASSERT_EQ(ItemMover::selectedItem.get(), world.find("can"));
  runFor(0.25f);
  EXPECT_GT(turn(), 10);
  EXPECT_LT(turn(), 45) << "still on its way: the tilt takes half a second";
  // Brings the total to 0.55 s, just past the half second that the tilt takes.
  runFor(0.3f);
  EXPECT_NEAR(turn(), 45, 1e-3);
  EXPECT_TRUE(spray->isEmitting());
  EXPECT_TRUE(loop().isPlaying());
  EXPECT_EQ(loop().clip->name(), "trickle");

  moveTo({-8, 2});  // let go in the air: it falls to the floor for half a second
  up();
  // Long enough for the 0.2 s turn back but shorter than the fall, so the can is upright again
  // before it lands at -3.5.
  runFor(0.3f);
  EXPECT_NEAR(turn(), 10, 1e-3) << "back to its start angle in 0.2 s";
  EXPECT_GT(world.find("can")->transform().position().y, -3.4f) << "while still falling";
  EXPECT_FALSE(spray->isEmitting());
  EXPECT_FALSE(loop().isPlaying());
  // The clip must be cleared as well, not just stopped.
  EXPECT_FALSE(loop().clip);
  runFor(1);
  EXPECT_NEAR(turn(), 10, 1e-3);
  EXPECT_NEAR(world.find("can")->transform().position().y, -3.5f, 1e-3);
}

TEST_F(InteractableEventHandlerTest, WithoutEffectsItOnlyTilts) {
  can(-30, false);
  buildRig();
  settle();
  down({-8, -2});
  runFor(0.6f);
  // Angles are read back from 0 to 360, so a tilt to -30 shows as 330.
  EXPECT_NEAR(turn(), 330, 1e-3);
  EXPECT_FALSE(loop().isPlaying());
  up();
  runFor(0.5f);
  EXPECT_NEAR(turn(), 10, 1e-3);
  // isPlaying() tells only about this moment, so the audio records are searched as well for
  // anything played from the SoundManager's object.
  for (const auto& r : world.system<engine::Audio>().records()) {
    EXPECT_NE(r.source, SoundManager::instance->gameObject().name())
        << "nothing played: " << r.clip;
  }
}

TEST_F(InteractableEventHandlerTest, SwitchedOffItNoLongerFollowsItsObject) {
  InteractableEventHandler* handler = can(45, true);
  buildRig();
  settle();
  handler->setEnabled(false);
  down({-8, -2});
  // Longer than the half-second tilt, so a handler still at work would have reached 45 degrees by
  // now.
  runFor(0.6f);
  EXPECT_NEAR(turn(), 10, 1e-3);
  EXPECT_FALSE(spray->isEmitting());
  up();
}

}  // namespace
}  // namespace game::input_test
