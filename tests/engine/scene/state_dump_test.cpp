/*
 * Checks the JSON that dumpState builds from a World: facts about the scene, one entry for each
 * listed object, and whatever registered extensions add. Each test gets its own World from the
 * fixture, changes it, takes a dump and compares parts of it. The dump is a separate value, so
 * whatever it should show has to happen before the dumpState call. Objects are found by path
 * through the fixture's lookup, or by index where the test creates them itself.
 */
#include "engine/scene/state_dump.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_fixtures.h"

namespace engine {
namespace {

using namespace scene_fixtures;

class StateDumpTest : public SceneTest {
 protected:
  // The result points into the given dump, so the dump must outlive it. An unknown path records a
  // failure and gives null without ending the test; a caller that should stop there needs its own
  // ASSERT_NE.
  const nlohmann::json* entry(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"]) {
      if (o["path"] == path) return &o;
    }
    ADD_FAILURE() << "no object " << path << " in the dump";
    return nullptr;
  }
  World world;
};

TEST_F(StateDumpTest, ShowsSceneTimeObjectsFieldsAndLog) {
  SceneManager& manager = world.system<SceneManager>();
  manager.loadScene("Beta");
  // The step of 0.5 counts as one frame but moves the time on by only a third, because longer
  // frames are cut to that length.
  world.step(0.5f);
  // Logged last before the dump, because the check below reads the final log entry.
  logWarning("test", "hello from a test");
  nlohmann::json dump = dumpState(world, {{"note", "extra"}});

  EXPECT_EQ(dump["scene"], "Beta");
  EXPECT_EQ(dump["buildIndex"], 1);
  EXPECT_EQ(dump["time"], 0.3333333);  // the longest frame honoured, as a float reads
  EXPECT_EQ(dump["frame"], 1);
  EXPECT_EQ(dump["note"], "extra");
  EXPECT_EQ(dump["log"].back(),
            nlohmann::json({{"level", "warning"}, {"tag", "test"}, {"text", "hello from a test"}}));
  ASSERT_EQ(dump["sceneLoads"].size(), 1u);
  EXPECT_EQ(dump["sceneLoads"][0]["outcome"], "loaded");
  // Templates are not part of the scene.
  EXPECT_EQ(dump["objects"].size(), 5u);

  const nlohmann::json* sofa = entry(dump, "Room/Sofa");
  ASSERT_NE(sofa, nullptr);
  EXPECT_EQ((*sofa)["name"], "Sofa");
  EXPECT_EQ((*sofa)["parent"], "Room");
  EXPECT_EQ((*sofa)["localPosition"], nlohmann::json({1.5, -2, 0}));
  EXPECT_EQ((*sofa)["position"], nlohmann::json({1.5, -2, 0}));
  EXPECT_NEAR((*sofa)["rotationZ"].get<double>(), 30, 1e-3);
  EXPECT_EQ((*sofa)["localScale"], nlohmann::json({1.25, 1.25, 1.25}));
  EXPECT_EQ((*sofa)["componentTypes"], nlohmann::json({"FixturePicture"}));
  const nlohmann::json& picture = (*sofa)["components"][0]["fields"];
  EXPECT_EQ(picture["picture"], "sofa");
  EXPECT_EQ(picture["sortingLayerName"], "Default");
  EXPECT_EQ(picture["sortingOrder"], 3);
  EXPECT_EQ(picture["color"][3], 0.5);

  const nlohmann::json* room = entry(dump, "Room");
  EXPECT_EQ((*room)["layer"], 8);
  EXPECT_EQ((*room)["layerName"], "InteractableObject");
  EXPECT_EQ((*room)["parent"], nullptr);

  const nlohmann::json* lamp = entry(dump, "Room/Lamp");
  EXPECT_EQ((*lamp)["activeSelf"], false);
  EXPECT_EQ((*lamp)["activeInHierarchy"], false);
  EXPECT_EQ((*lamp)["components"][0]["enabled"], false);

  // References are dumped as text: an object as its path, a component as path:type, and a template
  // as its name after the word "template".
  const nlohmann::json& link = (*entry(dump, "Main Camera"))["components"][0]["fields"];
  EXPECT_EQ(link["target"], "Room/Lamp");
  EXPECT_EQ(link["any"], "Room/Sofa:FixturePicture");
  EXPECT_EQ(link["spawn"], "template Coin");
  EXPECT_EQ(link["pop"], "pop");
}

TEST_F(StateDumpTest, ExtensionsAddToObjectsAndToTheDump) {
  world.createObject("Box");
  int perObject = registerDumpExtension(
      [](const GameObject& go, nlohmann::json& e) { e["bounds"] = go.name() + " bounds"; });
  int whole = registerWorldDumpExtension([](World& w, nlohmann::json& d) {
    d["soundsPlayed"] = nlohmann::json::array({"pop"});
    d["roots"] = w.roots().size();
  });
  nlohmann::json dump = dumpState(world);
  // Registration takes no world, so an extension left in place would reach later dumps too. Both
  // ids are released before the checks, and the second dump shows that the fields are gone.
  unregisterDumpExtension(perObject);
  unregisterDumpExtension(whole);

  EXPECT_EQ(dump["objects"][0]["bounds"], "Box bounds");
  EXPECT_EQ(dump["soundsPlayed"], nlohmann::json::array({"pop"}));
  EXPECT_EQ(dump["roots"], 1);
  EXPECT_EQ(dump["scene"], "");
  nlohmann::json after = dumpState(world);
  EXPECT_FALSE(after["objects"][0].contains("bounds"));
  EXPECT_FALSE(after.contains("soundsPlayed"));
}

TEST_F(StateDumpTest, ObjectsOnTheirWayOutAreLeftOut) {
  GameObject* box = world.createObject("Box");
  world.createObject("Ball");
  // The world is not stepped after this call, so the box has to drop out of the dump as soon as it
  // is marked for destruction.
  world.destroy(box);
  nlohmann::json dump = dumpState(world);
  ASSERT_EQ(dump["objects"].size(), 1u);
  EXPECT_EQ(dump["objects"][0]["path"], "Ball");
}

}  // namespace
}  // namespace engine
