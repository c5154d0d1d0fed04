/*
 * Checks how effects and loops are played through two audio sources that sit on one object. The
 * tests call the manager directly or through its static entry, then read what happened from the
 * audio system's records and from the loop source's own state. The world is never stepped, so what
 * is checked takes effect within the call itself.
 */
#include "game/shell/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace game {
namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* go = world.createObject("Sound");
    effects = go->addComponent<engine::AudioSource>();
    loop = go->addComponent<engine::AudioSource>();
    loop->loop = true;
    manager = go->addComponent<SoundManager>();
    // The manager gets its two sources by hand here, and this has to happen before a test plays
    // anything.
    manager->effectSource = effects;
    manager->loopSource = loop;
  }
  // The fixture owns the clips. Each is held by its own pointer, so a clip handed out earlier
  // stays where it is when the list grows.
  engine::Ref<engine::AudioClip> clip(const char* name) {
    clips_.push_back(std::make_unique<engine::AudioClip>(std::string("sounds/") + name + ".wav",
                                                         name, engine::AudioClip::Info{}));
    return clips_.back().get();
  }
  // Keeps the order of the records, so the tests check the order of sounds as well as their names.
  std::vector<std::string> heard(engine::AudioRecord::Kind kind) {
    std::vector<std::string> out;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if (r.kind == kind) out.push_back(r.clip);
    }
    return out;
  }

  engine::World world;
  engine::AudioSource* effects = nullptr;
  engine::AudioSource* loop = nullptr;
  SoundManager* manager = nullptr;

 private:
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

TEST_F(SoundManagerTest, EffectsInOneFrameOverlapAndOthersReachTheNewestManager) {
  // The static call below finds its target through this instance, so it must already be set when
  // the component has been added.
  EXPECT_EQ(SoundManager::instance.get(), manager);
  manager->PlayEffect(clip("click"));
  SoundManager::PlayEffectIfAny(clip("pop"));  // how interactables reach it
  using Kind = engine::AudioRecord::Kind;
  EXPECT_EQ(heard(Kind::OneShot), (std::vector<std::string>{"click", "pop"}));
  EXPECT_TRUE(heard(Kind::Stop).empty()) << "one effect does not cut the other";
}

TEST_F(SoundManagerTest, StopLoopClearsTheClipAndAnotherLoopReplacesIt) {
  manager->PlayLoop(clip("motor"));
  EXPECT_TRUE(loop->isPlaying());
  manager->StopLoop();
  EXPECT_FALSE(loop->isPlaying());
  // Stopping also drops the clip, so the source holds no old loop when the next one starts.
  EXPECT_EQ(loop->clip.get(), nullptr);
  manager->PlayLoop(clip("music"));
  EXPECT_EQ(loop->clip->name(), "music");
  EXPECT_EQ(heard(engine::AudioRecord::Kind::Play), (std::vector<std::string>{"motor", "music"}));
}

}  // namespace
}  // namespace game
