/*
 * Taps a switch in its three forms: one turns objects on and off, one starts and stops looping
 * effects, and one restarts a one-shot effect. In the first two, touchCount is a flag that is true
 * while the next tap switches on; a one-shot leaves it alone. Sound is checked through the
 * switch's AudioSource and the record of what was heard, and simulated time shows when a delayed
 * stop takes effect.
 */
#include "game/interactables/switcher_object.h"

#include "tests/game/interactables/device_scene_fixture.h"

namespace game::interactables_test {
namespace {

using Kind = engine::AudioRecord::Kind;

class SwitcherObjectTest : public DeviceSceneTest {
 protected:
  static constexpr engine::Vec2 kAt{0, 0};

  void SetUp() override {
    DeviceSceneTest::SetUp();
    buildRig();
  }
  // A switch at the middle of the screen, set up by `configure` before it wakes.
  template <class Configure>
  SwitcherObject* switcher(Configure&& configure) {
    engine::World::BuildScope build(world);
    engine::GameObject* object = device("switch", {kAt.x, kAt.y, 0});
    auto* s = object->addComponent<SwitcherObject>();
    s->tappingSound = sound("click");
    configure(*s);
    return s;
  }
  engine::AudioSource& sourceOf(SwitcherObject& s) {
    // The result is used without a check, so call this after settle(), when the switch has a
    // source.
    return *s.getComponent<engine::AudioSource>();
  }
};

TEST_F(SwitcherObjectTest, AnObjectSwitchTurnsItsObjectsOnOffOnWithASoundEachTap) {
  engine::GameObject* glow = device("glow", {3, 3, 0});
  engine::GameObject* shade = device("shade", {4, 3, 0});
  // One object starts off and the other on, so the first tap shows that the switch sets both to
  // the same state and does not flip each one.
  glow->setActive(false);
  SwitcherObject* lamp = switcher([&](SwitcherObject& s) { s.arrayOfToTurnOn = {glow, shade}; });
  settle();

  const bool expected[] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    down(kAt);
    EXPECT_TRUE(CameraController::stop);
    up();
    EXPECT_FALSE(CameraController::stop);
    EXPECT_EQ(glow->activeSelf(), expected[i]);
    EXPECT_EQ(shade->activeSelf(), expected[i]);
    EXPECT_EQ(heard(Kind::OneShot, "click").size(), size_t(i + 1));
    EXPECT_EQ(lamp->touchCount, !expected[i]) << "true while the next tap switches on";
    runFor(0.1f);  // past the item mover's own release of the pan
  }
}

TEST_F(SwitcherObjectTest, ALoopingParticleSwitchStartsAndStopsItsEffectsAndLoopingSound) {
  engine::GameObject* fireplace = device("fireplace", {4, 0, 0});
  engine::ParticleSystem* flames = effect(*fireplace, 5, true);
  engine::ParticleSystem* sparks = effect(*fireplace, 1, true);
  SwitcherObject* fire = switcher([&](SwitcherObject& s) {
    s.isParticleSystemBased = true;
    s.arrayOfParticleSystems = {flames, sparks};
  });
  settle();
  engine::AudioSource& source = sourceOf(*fire);

  tap(kAt);
  EXPECT_TRUE(flames->isEmitting());
  EXPECT_TRUE(sparks->isEmitting());
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip.get(), fire->tappingSound.get());
  EXPECT_FALSE(fire->touchCount);
  runFor(3);
  EXPECT_TRUE(source.isPlaying()) << "the crackle loops on";

  // The second tap must undo all that the first began: both effects, the sound and the clip on the
  // source.
  tap(kAt);
  EXPECT_FALSE(flames->isEmitting());
  EXPECT_FALSE(sparks->isEmitting());
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.clip.get(), nullptr);
  EXPECT_TRUE(fire->touchCount);
}

TEST_F(SwitcherObjectTest, AOneShotSwitchRestartsOnEveryTapAndTheFirstTapsWaitCutsTheSound) {
  engine::GameObject* box = device("box", {4, 0, 0});
  // Runs for 2 s without looping, the same time that passes before a tap's wait stops the sound.
  engine::ParticleSystem* notes = effect(*box, 2, false);
  SwitcherObject* musicBox = switcher([&](SwitcherObject& s) {
    s.isParticleSystemBased = true;
    s.isParticleLoopBased = false;
    s.arrayOfParticleSystems = {notes};
  });
  settle();
  engine::AudioSource& source = sourceOf(*musicBox);
  const float t0 = world.time().time;

  tap(kAt);  // at 0 s
  EXPECT_TRUE(notes->isEmitting());
  // Two frames short of a second, to allow for those spent by the taps, so that the next one falls
  // at about 1 s.
  runFor(1 - 2 * kFrame);
  tap(kAt);  // at 1 s
  EXPECT_EQ(heard(Kind::Play, "click").size(), 2u) << "the tune starts again";
  EXPECT_TRUE(musicBox->touchCount) << "a one-shot switch stays as it is";
  // Brings the time to about 1.9 s, and the next step to about 2.05 s, on either side of the first
  // tap's stop at 2 s. The restart at 1 s does not put that stop off.
  runFor(0.9f);
  EXPECT_TRUE(source.isPlaying());
  runFor(0.15f);
  EXPECT_FALSE(source.isPlaying()) << "stopped by the first tap's wait";
  EXPECT_EQ(source.clip.get(), nullptr);
  auto stops = heard(Kind::Stop, "");
  ASSERT_EQ(stops.size(), 2u) << "cut by the second tap's restart, then stopped";
  EXPECT_NEAR(stops.back().gameTime - t0, 2, 2 * kFrame);
  runFor(1.5f);  // the second tap's wait ends at 3 s and finds nothing playing
  tap(kAt);
  EXPECT_TRUE(source.isPlaying()) << "and the next tap plays again";
}

TEST_F(SwitcherObjectTest, ASwitchWithoutAnAudioSourceGetsAQuietLoopingOne) {
  SwitcherObject* plain = switcher([](SwitcherObject&) {});
  engine::GameObject* other = device("withSource", {5, 0, 0});
  auto* own = other->addComponent<engine::AudioSource>();
  own->volume = 0.8f;
  own->loop = false;
  // Comes after its source, so the switch finds one when it wakes and adds none.
  other->addComponent<SwitcherObject>();
  settle();

  ASSERT_EQ(plain->gameObject().getComponents<engine::AudioSource>().size(), 1u);
  engine::AudioSource& added = sourceOf(*plain);
  EXPECT_TRUE(added.loop);
  EXPECT_FALSE(added.playOnAwake);
  EXPECT_FLOAT_EQ(added.volume, 0.3f);
  EXPECT_EQ(other->getComponents<engine::AudioSource>().size(), 1u);
  EXPECT_FLOAT_EQ(own->volume, 0.8f) << "a source of its own is kept as the scene set it";
  EXPECT_TRUE(plain->getComponent<engine::BoxCollider2D>()->isTrigger);
}

TEST_F(SwitcherObjectTest, AParticleSwitchWithoutEffectsStillSoundsAndAOneShotPlaysOnlyOnce) {
  engine::Log::instance().clear();
  SwitcherObject* chime = switcher([&](SwitcherObject& s) {
    s.isParticleSystemBased = true;
    s.isParticleLoopBased = false;
    s.tappingSound = sound("chime", 0.5f);
  });
  settle();
  EXPECT_TRUE(engine::Log::instance().contains(
      "SwitcherObject \"switch\" has no particle effect; its taps only sound"));
  tap(kAt);
  EXPECT_TRUE(sourceOf(*chime).isPlaying());
  // Outlasts the 0.5 s chime. With no effect to go by, the sound has to end by itself, so the
  // source must not loop here, although the one a switch adds is set to loop.
  runFor(0.6f);
  EXPECT_FALSE(sourceOf(*chime).isPlaying()) << "not looping on for ever";
}

}  // namespace
}  // namespace game::interactables_test
