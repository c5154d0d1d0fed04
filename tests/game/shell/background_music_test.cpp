/*
 * Loads small scenes from a scratch folder and checks which looping tunes play after each change.
 * Two ways of keeping music are covered: MainScene carries the title's tune into other scenes and
 * replaces it on each visit, while BgSoundController keeps the first tune and drops later ones.
 * The tests compare what plays now, how often each clip was started, and what MusicProbe heard as
 * the title's objects started. MainScene::BgMusic is static and would outlive a test's world, so
 * SetUp clears it. The last test mixes both ways to break the rule of one tune.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_store.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "game/invariants.h"
#include "game/register_types.h"
#include "game/shell/bg_sound_controller.h"
#include "game/shell/main_scene.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

// The objects whose looping music is playing now, by name.
std::vector<std::string> playingMusic(engine::World& world) {
  std::vector<std::string> out;
  for (auto* s : world.findObjectsOfType<engine::AudioSource>(true)) {
    // Looping is what marks a source as music here, so a sound that plays once is left out.
    if (s->loop && s->isPlaying()) out.push_back(s->gameObject().name());
  }
  return out;
}

// Before any of its scene's objects has had a frame, notes which music is playing.
struct MusicProbe : engine::Component {
  // Must match the "type" written for the probe in Title.json, by which the scene asks for it.
  static constexpr std::string_view kTypeName = "MusicProbe";
  // Static, because the scene creates the probe itself and the test has no pointer to it; the
  // findings also outlast the scene.
  static inline std::vector<std::string> heardAtStart;
  static inline bool oldMusicGoing = false;
  static inline engine::Ref<engine::GameObject> oldMusic;

 protected:
  void start() override {
    heardAtStart = playingMusic(world());
    // True only while the old object still exists and is already on its way out. A reference that
    // has gone null gives false and is not followed.
    oldMusicGoing = oldMusic && oldMusic->isBeingDestroyed();
  }
};

// Scenes that carry music, written into a content folder of their own; sounds are the game's.
class BackgroundMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineModules();
    registerAllTypes();
    // The result is dropped; the call makes the probe's type known before a scene names it.
    engine::typeInfoOf<MusicProbe>();
    engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
    engine::AssetStore::instance().setGeneratedRoot(PLAYTOWN_BINARY_DIR);
    MainScene::BgMusic = nullptr;
    MusicProbe::heardAtStart.clear();
    MusicProbe::oldMusic = nullptr;
    content.write("build_list.json", R"(["Title", "Room", "House1", "House2"])");
    // The menu refers to its music by the id "music", while the tests look for the object's name,
    // "TitleMusic".
    content.write("scenes/Title.json", R"({"scene": "Title", "objects": [
      {"id": "menu", "name": "Menu", "components": [
        {"type": "MainScene", "fields": {"bgMusicInstance": {"ref": "music"}}}]},
      {"id": "music", "name": "TitleMusic", "components": [
        {"type": "AudioSource", "fields": {"clip": "sounds/music_loop.wav", "loop": true}}]},
      {"name": "Probe", "components": [{"type": "MusicProbe"}]}]})");
    content.write("scenes/Room.json", R"({"scene": "Room", "objects": [{"name": "Chair"}]})");
    for (const char* house : {"House1", "House2"}) {
      // House1 gets an object House1Music with wind_loop, House2 gets House2Music with water_loop.
      // The different clips let plays tell which house's tune was started.
      content.write(std::string("scenes/") + house + ".json",
                    std::string(R"({"scene": ")") + house + R"(", "objects": [
        {"name": ")" + house +
                        R"(Music", "components": [
          {"type": "BgSoundController"},
          {"type": "AudioSource", "fields": {"clip": "sounds/)" +
                        (house == std::string("House1") ? "wind_loop" : "water_loop") +
                        R"(.wav", "loop": true}}]}]})");
    }
    // Just the scenes come from the scratch folder; the sounds are still found through the
    // AssetStore roots set above.
    world.system<engine::SceneManager>().setContentRoot(content.path());
  }

  void load(const std::string& scene) {
    auto& scenes = world.system<engine::SceneManager>();
    scenes.loadScene(scene);
    // This step makes the scene change. The new objects start in the next frame, which is why the
    // tests step once more after load.
    world.step(kFrame);
    ASSERT_EQ(scenes.activeSceneName(), scene);
  }
  size_t plays(const std::string& clip) {
    size_t n = 0;
    for (const auto& r : world.system<engine::Audio>().records()) {
      // Adds one for each matching start since the world began, so a tune that restarts counts
      // again while one that plays on does not.
      n += r.kind == engine::AudioRecord::Kind::Play && r.clip == clip;
    }
    return n;
  }

  static constexpr float kFrame = 1.0f / 60;
  ScratchFolder content;
  engine::World world;
};

TEST_F(BackgroundMusicTest, TheTitleKeepsItsMusicAcrossScenesAndRestartsItOnEachVisit) {
  load("Title");
  world.step(kFrame);
  // Kept to compare identity later: a new object with the same name would not pass for the first.
  engine::GameObject* first = MainScene::BgMusic.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "TitleMusic");
  EXPECT_TRUE(first->keptAcrossLoads());
  EXPECT_EQ(playingMusic(world), (std::vector<std::string>{"TitleMusic"}));

  // Room has no music of its own, so a tune heard there must be the one carried over.
  load("Room");
  world.step(kFrame);
  EXPECT_EQ(MainScene::BgMusic.get(), first) << "the music outlives the title";
  EXPECT_EQ(playingMusic(world), (std::vector<std::string>{"TitleMusic"}));

  MusicProbe::oldMusic = first;
  // The first visit already filled this list; clearing it ensures that the next check reads the
  // second visit.
  MusicProbe::heardAtStart.clear();
  load("Title");
  world.step(kFrame);  // the new title's first frame: its objects start, then it goes on
  EXPECT_EQ(MusicProbe::heardAtStart, (std::vector<std::string>{"TitleMusic"}))
      << "one tune when the title's objects start: the new one";
  EXPECT_TRUE(MusicProbe::oldMusicGoing) << "the old music was destroyed as the title woke";
  EXPECT_EQ(MusicProbe::oldMusic.get(), nullptr) << "and is gone after that frame";
  ASSERT_NE(MainScene::BgMusic.get(), nullptr);
  EXPECT_TRUE(MainScene::BgMusic->keptAcrossLoads());
  EXPECT_EQ(playingMusic(world), (std::vector<std::string>{"TitleMusic"}));
  // One start for each visit to the title and none for Room.
  EXPECT_EQ(plays("music_loop"), 2u) << "from the start again";
}

TEST_F(BackgroundMusicTest, ALaterSceneDropsItsOwnMusicAndTheFirstPlaysOnUninterrupted) {
  load("House1");
  world.step(kFrame);
  BgSoundController* kept = BgSoundController::Instance();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->gameObject().name(), "House1Music");
  EXPECT_TRUE(kept->gameObject().keptAcrossLoads());

  // Covers a house with another tune, a scene without music, and a second copy of the kept house.
  // That copy is also called House1Music, so the comparison with kept is what tells them apart.
  for (const char* next : {"House2", "Room", "House1", "House2"}) {
    load(next);
    world.step(kFrame);
    EXPECT_EQ(BgSoundController::Instance(), kept) << next;
    EXPECT_EQ(playingMusic(world), (std::vector<std::string>{"House1Music"})) << next;
    // The dropped copies are removed, not merely silent.
    EXPECT_EQ(world.findObjectsOfType<BgSoundController>(true).size(), 1u) << next;
  }
  // House1 was loaded twice and House2 twice, yet the only start is that of the very first load.
  EXPECT_EQ(plays("wind_loop"), 1u) << "never restarted";
  EXPECT_EQ(plays("water_loop"), 0u) << "a copy that goes never starts its tune";
}

TEST_F(BackgroundMusicTest, TwoKeptTunesBreakTheOneTuneRuleAndOneKeepsIt) {
  registerAllInvariants();
  auto broken = [&] {
    std::vector<std::string> objects;
    for (const auto& f : checkInvariants({world, true})) {
      // Other rules may fail in these bare scenes without mattering; only the objects named by
      // this rule are collected.
      if (f.rule == "one background tune at a time") objects.push_back(f.object);
    }
    return objects;
  };
  load("House1");
  world.step(kFrame);
  load("House2");
  world.step(kFrame);
  // Two houses alone keep the rule, because the second drops its own tune. This is the baseline
  // for the title below.
  EXPECT_TRUE(broken().empty());
  // The title keeps its own tune across loads too: from it into the house, both would play.
  load("Title");
  world.step(kFrame);
  // House1Music was kept from the first load and the title does not stop it, so the rule names
  // both objects.
  EXPECT_EQ(broken(), (std::vector<std::string>{"House1Music", "TitleMusic"}));
}

}  // namespace
}  // namespace game
