/*
 * Checks that saveScene turns a live World back into scene JSON that SceneLoader accepts. One test
 * saves, loads and saves again and compares the two results; another compares single values with
 * what the fixture scene holds; the last saves objects built in code, which have no ids of their
 * own yet.
 */
#include "engine/scene/scene_saver.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/scene_fixtures.h"

namespace engine {
namespace {

using namespace scene_fixtures;

class SceneSaverTest : public SceneTest {};

TEST_F(SceneSaverTest, SavedSceneLoadsBackToTheSameText) {
  World first;
  ASSERT_TRUE(SceneLoader::load(first, fixtureContent() / "scenes/Beta.json").ok);
  nlohmann::json saved = saveScene(first);

  // A separate world, so nothing left over from the first can fill a gap in the saved text.
  World second;
  LoadResult r = SceneLoader::loadText(second, saved.dump(2), "scene saved Beta");
  ASSERT_TRUE(r.ok) << r.error << "\n" << saved.dump(2);
  nlohmann::json savedAgain = saveScene(second);
  EXPECT_EQ(saved, savedAgain) << "first:\n"
                               << saved.dump(2) << "\nsecond:\n"
                               << savedAgain.dump(2);
}

TEST_F(SceneSaverTest, KeepsIdsAssetDescriptionsAndTemplates) {
  World world;
  ASSERT_TRUE(SceneLoader::load(world, fixtureContent() / "scenes/Beta.json").ok);
  nlohmann::json saved = saveScene(world);

  EXPECT_EQ(saved["scene"], "Beta");
  // Only the two root objects, camera and room, are listed here; templates have their own section.
  ASSERT_EQ(saved["objects"].size(), 2u);
  const nlohmann::json& camera = saved["objects"][0];
  EXPECT_EQ(camera["id"], "camera");
  EXPECT_EQ(camera["position"], nlohmann::json({0, 0, -10}));
  const nlohmann::json& link = camera["components"][0]["fields"];
  EXPECT_EQ(link["target"], nlohmann::json({{"ref", "lamp"}}));
  EXPECT_EQ(link["picture"], nlohmann::json({{"ref", "sofa-picture"}}));
  // The toy's first component is a picture, so the reference also names the type it means.
  EXPECT_EQ(link["base"], nlohmann::json({{"ref", "toy"}, {"component", "FixtureDerived"}}));
  EXPECT_EQ(link["spawn"], nlohmann::json({{"template", "Coin"}}));
  EXPECT_EQ(link["fileTemplate"], nlohmann::json({{"template", "templates/star.json"}}));
  EXPECT_EQ(link["list"][1], nullptr);
  EXPECT_EQ(link["speed"], 2.5);
  // Widened to a double, 0.1f would read 0.10000000149; the saver has to write the short form.
  EXPECT_EQ(link["offset"], nlohmann::json({0.1, -0.2}));  // written as the float reads

  const nlohmann::json& room = saved["objects"][1];
  EXPECT_EQ(room["layer"], "InteractableObject");
  const nlohmann::json& sofa = room["children"][0];
  // A turn about z alone and an even scale are each written as one number instead of three.
  EXPECT_EQ(sofa["rotation"], 30);
  EXPECT_EQ(sofa["scale"], 1.25);
  const nlohmann::json& lamp = room["children"][1];
  EXPECT_EQ(lamp["active"], false);
  EXPECT_EQ(lamp["components"][0]["enabled"], false);
  EXPECT_EQ(lamp["components"][0]["fields"]["picture"],
            nlohmann::json({{"path", "art/lamp.svg"}, {"pixelsPerUnit", 50}}));
  const nlohmann::json& toy = room["children"][2];
  EXPECT_EQ(toy["layer"], 9);
  EXPECT_EQ(toy["rotation"], 270);
  // The second component of a type gets an id, so a reference could name it.
  EXPECT_FALSE(toy["components"][1].contains("id"));
  // Built from the object's id, the type and a counter that starts at 2 for the second of its
  // kind.
  EXPECT_EQ(toy["components"][2]["id"], "toy:FixtureDerived~2");

  const nlohmann::json& coin = saved["templates"]["Coin"];
  EXPECT_EQ(coin["tag"], "coins");
  EXPECT_EQ(coin["components"][1]["fields"]["target"], nlohmann::json({{"ref", "coin-shine"}}));
  // The sofa lies outside the template, yet it is referred to by its ordinary scene id.
  EXPECT_EQ(coin["components"][1]["fields"]["anchor"], nlohmann::json({{"ref", "sofa"}}));
  EXPECT_EQ(coin["components"][1]["fields"]["spawn"], nlohmann::json({{"template", "Coin"}}));
}

TEST_F(SceneSaverTest, ObjectsMadeInCodeGetIdsFromTheirPaths) {
  World world;
  GameObject* shelf = world.createObject("Shelf");
  GameObject* bookA = world.createObject("Book", &shelf->transform());
  // Same name and same parent as the first Book, so the path alone would not be unique and ~2 is
  // added.
  world.createObject("Book", &shelf->transform());
  auto* link = shelf->addComponent<FixtureLink>();
  link->target = bookA;
  link->anchor = &world.createObject("Shelf")->transform();  // a second root of the same name

  nlohmann::json saved = saveScene(world);
  EXPECT_EQ(saved["objects"][0]["id"], "Shelf");
  EXPECT_EQ(saved["objects"][0]["children"][0]["id"], "Shelf/Book");
  EXPECT_EQ(saved["objects"][0]["children"][1]["id"], "Shelf/Book~2");
  EXPECT_EQ(saved["objects"][1]["id"], "Shelf~2");
  EXPECT_EQ(saved["objects"][0]["components"][0]["fields"]["target"],
            nlohmann::json({{"ref", "Shelf/Book"}}));
  EXPECT_EQ(saved["objects"][0]["components"][0]["fields"]["anchor"],
            nlohmann::json({{"ref", "Shelf~2"}}));
  // Saving again must give the same ids, so the counters may not carry on from the first save.
  EXPECT_EQ(saveScene(world), saved);
}

}  // namespace
}  // namespace engine
