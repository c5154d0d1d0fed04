/*
 * Steps a real world in fixed frames and watches one emitter go through emitting, draining and
 * stopping. The fixture builds a short, fast effect (1 s long, 20 particles a second, each living
 * 0.5 s), and the tests move time on with run(), so that expected counts and end times follow from
 * those numbers. Emitting and playing are checked apart, because an effect goes on playing after
 * emission ends, until its last particle is gone. The last test builds its own worlds to compare
 * seeds.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "platform/headless/headless_loop.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;  // frames that add up exactly to the durations below

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Configured before it wakes, as a scene sets its fields.
  ParticleSystem* makeEffect(bool looping, bool playOnAwake = false) {
    // Must outlive the setters below: it closes on return, so the component wakes with its
    // play-on-awake flag already set.
    World::BuildScope scope(world);
    GameObject* go = world.createObject("sparkles");
    go->transform().setPosition({1, 2, 0});
    auto* ps = go->addComponent<ParticleSystem>();
    ps->setPlayOnAwake(playOnAwake);
    ps->setLooping(looping);
    ps->setDuration(1);
    ps->setEmissionRate(20);
    ps->setStartLifetime(0.5f);
    ps->setStartSpeed(2);
    return ps;
  }
  void run(float seconds) {
    // The added half rounds to the nearest step count: a quotient a hair under 27 for 0.54 s would
    // otherwise be cut to 26.
    for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
  }
  World world;
};

TEST_F(ParticleSystemTest, AOneShotEmitsForItsDurationThenPlaysUntilTheLastParticleDies) {
  ParticleSystem* ps = makeEffect(false);
  world.step(kFrame);
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  EXPECT_TRUE(ps->isPlaying());
  run(0.5f);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_NEAR(ps->particleCount(), 10, 1);  // 20 a second, each living 0.5 s
  // 1.04 s since play(): past the 1 s duration, yet particles born near its end live until about
  // 1.5 s.
  run(0.54f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "particles still alive";
  run(0.52f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ALoopingEffectKeepsEmittingUntilStopped) {
  ParticleSystem* ps = makeEffect(true);
  ps->play();
  run(2.5f);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  ps->stop();
  EXPECT_TRUE(ps->isPlaying());
  run(0.52f);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndDeactivationClears) {
  ParticleSystem* ps = makeEffect(true, true);
  ps->gameObject().setActive(false);
  ps->gameObject().setActive(true);
  EXPECT_TRUE(ps->isEmitting());
  run(0.2f);
  EXPECT_GT(ps->particleCount(), 0);
  ps->gameObject().setActive(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayingAgainWhileEmittingDoesNotRestartTheCycle) {
  ParticleSystem* ps = makeEffect(false);
  ps->play();
  run(0.6f);
  ps->play();
  EXPECT_NEAR(ps->time(), 0.6f, 1e-3f);
  // 1.2 s in all. Had the second play() restarted the cycle, its time would be 0.6 s and it would
  // still be emitting.
  run(0.6f);
  EXPECT_FALSE(ps->isEmitting());
  ps->play();  // finished: a new cycle
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticleSystemTest, ParticlesRiseFromTheEmitterWithinTheSpreadAndAreDrawn) {
  ParticleSystem* ps = makeEffect(true);
  ps->setStartColor({1, 0.5f, 0, 1});
  ps->play();
  run(0.3f);
  ASSERT_GT(ps->particleCount(), 0);
  for (const Particle& p : ps->particles()) {
    EXPECT_GT(p.velocity.y, 0) << "particles go up";
    EXPECT_GE(p.position.y, 2);
    // Start speed 2 at most 12.5 degrees off vertical gives a sideways speed of at most about
    // 0.433.
    EXPECT_LE(std::fabs(p.velocity.x), 2 * std::sin(12.5f * 3.14159265f / 180) + 1e-4f);
  }
  DrawList list = buildDrawList(world);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].kind, DrawKind::Particles);
  EXPECT_EQ(list.items[0].quadCount, uint32_t(ps->particleCount()));
  EXPECT_EQ(list.quads[0].color, (Color{1, 0.5f, 0, 1}));
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto positions = [](uint64_t seed) {
    World w;
    // Seeded before the component exists, so whatever it draws from the world's generator comes
    // from this seed.
    w.random().setSeed(seed);
    auto* ps = w.createObject("fx")->addComponent<ParticleSystem>();
    platform::HeadlessLoop(w, kFrame).stepFrames(30);
    std::vector<float> xs;
    for (const Particle& p : ps->particles()) xs.push_back(p.position.x);
    return xs;
  };
  EXPECT_EQ(positions(7), positions(7));
  EXPECT_NE(positions(7), positions(8));
}

}  // namespace
}  // namespace engine
