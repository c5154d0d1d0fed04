/*
 * Drives SceneManager through the frames of a World and checks when a requested scene really takes
 * over. A request is only noted when it is made; stepping the world carries it out, at the end of
 * that frame for a plain load and a step later for a background one. The fixture listens for
 * finished loads and keeps their names, so tests can check their order as well as the active
 * scene. Failed requests must leave one log line and the running scene untouched.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/scene/scene_fixtures.h"

namespace engine {
namespace {

using namespace scene_fixtures;

constexpr float kFrame = 1.0f / 60;

// The fixture build list: Alpha, Beta, Broken (a bad file) and Missing (no file).
class SceneManagerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    manager = &world.system<SceneManager>();
    // The listener is registered under this fixture's address, and TearDown removes it by the same
    // key. It writes to loaded, which is destroyed before world, so it must not stay registered
    // that long.
    manager->sceneLoaded().add(this, [this](std::string name) { loaded.push_back(name); });
  }
  void TearDown() override {
    manager->sceneLoaded().remove(this);
    SceneTest::TearDown();
  }
  // Common starting point: Alpha is running and the log is empty, so that a test sees only the
  // lines it causes itself.
  void loadAlpha() {
    manager->loadScene("Alpha");
    world.step(kFrame);
    ASSERT_NE(world.find("Room/Sofa"), nullptr);
    Log::instance().clear();
  }
  size_t logCount() const { return Log::instance().lines().size(); }

  World world;
  SceneManager* manager = nullptr;
  std::vector<std::string> loaded;
};

TEST_F(SceneManagerTest, ReadsTheBuildList) {
  EXPECT_EQ(manager->sceneCountInBuildSettings(), 4);
  EXPECT_EQ(manager->buildList().indexOf("Beta"), 1);
  // Until a scene has been loaded, the name is empty and the index is -1, which cannot be mistaken
  // for the first entry, 0.
  EXPECT_EQ(manager->activeSceneName(), "");
  EXPECT_EQ(manager->activeSceneBuildIndex(), -1);
}

TEST_F(SceneManagerTest, LoadsByNameAndByIndexAtTheEndOfTheFrame) {
  manager->loadScene("Alpha");
  EXPECT_EQ(world.find("Room"), nullptr);  // not before the frame ends
  world.step(kFrame);
  EXPECT_NE(world.find("Room/Sofa"), nullptr);
  EXPECT_EQ(manager->activeSceneName(), "Alpha");
  EXPECT_EQ(manager->activeSceneBuildIndex(), 0);

  GameObject* music = world.createObject("Music");
  // Marks Music to survive the change of scene; it is looked up both right after the switch and
  // one step later, when the old objects have gone.
  world.dontDestroyOnLoad(music);
  manager->loadScene(1);
  world.step(kFrame);
  EXPECT_EQ(manager->activeSceneName(), "Beta");
  EXPECT_EQ(manager->activeSceneBuildIndex(), 1);
  EXPECT_NE(world.find("Main Camera"), nullptr);
  // Alpha's objects drop out of searches in the step that brings Beta in; their destruction has
  // been counted by the end of the next one.
  EXPECT_TRUE(world.findObjectsOfType<FixtureProbe>().empty());  // Alpha's room is going
  EXPECT_EQ(world.find("Music"), music);
  world.step(kFrame);
  EXPECT_EQ(FixtureProbe::destroys, 1);  // Alpha's room went
  EXPECT_EQ(world.find("Music"), music);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(SceneManagerTest, BackgroundLoadFinishesAFrameOrMoreLaterWithProgress) {
  loadAlpha();
  auto op = manager->loadSceneAsync("Beta");
  ASSERT_NE(op, nullptr);
  EXPECT_FLOAT_EQ(op->progress(), 0);
  EXPECT_FALSE(op->isDone());
  world.step(kFrame);
  // Loading reports at most 0.9. The rest is the activation, which takes place in the second step
  // and brings progress to 1.
  EXPECT_GT(op->progress(), 0);
  EXPECT_LE(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(manager->activeSceneName(), "Alpha");
  EXPECT_NE(world.find("Room/Sofa"), nullptr);
  world.step(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->succeeded());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(manager->activeSceneName(), "Beta");
  EXPECT_NE(world.find("Main Camera"), nullptr);
}

TEST_F(SceneManagerTest, HeldBackActivationWaitsAtNinetyPercent) {
  loadAlpha();
  auto op = manager->loadSceneAsync(1);
  op->setAllowSceneActivation(false);
  // Five steps are more than the two a free load needs, so it is the flag alone that holds the
  // scene back. Once released, one step is enough.
  for (int i = 0; i < 5; ++i) world.step(kFrame);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(manager->activeSceneName(), "Alpha");
  op->setAllowSceneActivation(true);
  world.step(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(manager->activeSceneName(), "Beta");
}

TEST_F(SceneManagerTest, UnknownScenesLogOneLineAndTheSceneGoesOn) {
  loadAlpha();
  struct Case {
    std::function<void()> ask;
    std::string line;
  };
  // Covers a name or index outside the build list, a listed scene without a file and one with a
  // bad file. With 4 entries the valid indices are 0 to 3. An unknown name still gives a
  // background operation, which is already done, and not a null pointer.
  const Case cases[] = {
      {[&] { manager->loadScene("4.Shop"); }, "scene load failed: unknown scene \"4.Shop\""},
      {[&] { manager->loadScene(42); },
       "scene load failed: no scene at build index 42 (the build list has 4)"},
      {[&] { EXPECT_TRUE(manager->loadSceneAsync("Nowhere")->isDone()); },
       "scene load failed: unknown scene \"Nowhere\""},
      {[&] { manager->loadScene("Missing"); },
       "scene load failed: scene " + (fixtureContent() / "scenes/Missing.json").generic_string() +
           ": cannot be read (No such file or directory)"},
      {[&] { manager->loadScene("Broken"); },
       "scene load failed: scene " + (fixtureContent() / "scenes/Broken.json").generic_string() +
           ": objects[0] \"Sofa\" > components[0] FixturePicture: unknown field \"sortingOrdr\""},
      {[&] { manager->loadSceneAsync("Broken"); },
       "scene load failed: scene " + (fixtureContent() / "scenes/Broken.json").generic_string() +
           ": objects[0] \"Sofa\" > components[0] FixturePicture: unknown field \"sortingOrdr\""},
  };
  for (const Case& c : cases) {
    Log::instance().clear();
    c.ask();
    // Two steps, because a background load needs the second one to finish or fail.
    world.step(kFrame);
    world.step(kFrame);
    // Compares the whole log, so a repeated or extra line fails as well.
    EXPECT_EQ(Log::instance().lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(manager->activeSceneName(), "Alpha");
    EXPECT_NE(world.find("Room/Sofa"), nullptr) << c.line;
  }
  EXPECT_EQ(FixtureProbe::destroys, 0);
  EXPECT_EQ(loaded, std::vector<std::string>{"Alpha"});
}

TEST_F(SceneManagerTest, RecordsEveryRequestAndTheLastOneWins) {
  loadAlpha();
  auto op = manager->loadSceneAsync("Beta");
  // This valid request replaces the pending Beta. The unknown name after it fails by itself and
  // does not displace Alpha.
  manager->loadScene("Alpha");
  manager->loadScene("4.Shop");
  world.step(kFrame);
  // A replaced operation still ends, so code waiting for isDone is not stuck; succeeded tells the
  // difference.
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->succeeded());
  const auto& r = manager->requests();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].scene, "Alpha");
  EXPECT_EQ(r[0].outcome, "loaded");
  EXPECT_EQ(r[1].scene, "Beta");
  EXPECT_TRUE(r[1].async);
  EXPECT_EQ(r[1].outcome, "superseded");
  EXPECT_EQ(r[2].outcome, "loaded");
  EXPECT_EQ(r[3].outcome, "failed");
  // One step has run since the request, so its time is the current time less 1/60 s.
  EXPECT_FLOAT_EQ(r[1].time, world.time().time - kFrame);
  nlohmann::json j = manager->requestsJson();
  EXPECT_EQ(j[1]["mode"], "async");
  EXPECT_EQ(j[1]["by"], "name");
  EXPECT_EQ(j[1]["buildIndex"], 1);
}

// Asks for the next scene as soon as it wakes, as a splash scene does.
struct FixtureChooser : Component {
  // Must match the "type" written in Start.json below.
  static constexpr std::string_view kTypeName = "FixtureChooser";

 protected:
  void awake() override { world().system<SceneManager>().loadScene("Beta"); }
};

TEST_F(SceneManagerTest, ALoadAskedForWhileWakingHappensNextFrame) {
  typeInfoOf<FixtureChooser>();
  ScratchFolder scratch;
  scratch.write("build_list.json", R"(["Start", "Beta"])");
  scratch.write(
      "scenes/Start.json",
      R"({"scene": "Start", "objects": [{"name": "Chooser", "components": [{"type": "FixtureChooser"}]}]})");
  // copy_file does not create folders; scenes exists because Start.json was written there first.
  // Beta also needs its templates and sounds, while a missing picture only gives a placeholder.
  std::filesystem::copy_file(fixtureContent() / "scenes/Beta.json",
                             scratch.path() / "scenes/Beta.json");
  std::filesystem::copy(fixtureContent() / "templates", scratch.path() / "templates");
  std::filesystem::copy(fixtureContent() / "sounds", scratch.path() / "sounds");
  useContent(scratch.path());
  manager->setContentRoot(scratch.path());
  manager->loadScene("Start");
  world.step(kFrame);
  // Beta was requested during this very step, but Start stays active until the next one.
  EXPECT_EQ(manager->activeSceneName(), "Start");
  world.step(kFrame);
  EXPECT_EQ(manager->activeSceneName(), "Beta");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Start", "Beta"}));
}

}  // namespace
}  // namespace engine
