/*
 * Plays a one-scene content folder written on the spot and watches when the saver writes a data
 * file, where it goes and what it logs. The fixture sets up types and global roots, then play()
 * writes the JSON, opens the data folder if wanted, loads the scene and runs a frame. After that
 * the tests reach the saver through its static instance and trigger saves by a direct call or by
 * announcing that the app is closing. A final test needs no scene and checks how the type's fields
 * are registered.
 */
#include "game/scenes/state_saver_and_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/asset_store.h"
#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "engine/setup/engine_setup.h"
#include "game/register_types.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

// A tiny content folder of one scene: a camera with the saver, which lists one prop.
class SaverSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests compare the whole log, so lines left by an earlier test in the process would
    // break them.
    engine::Log::instance().clear();
    engine::registerEngineModules();
    registerAllTypes();
    engine::AssetStore::instance().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
    engine::AssetStore::instance().setGeneratedRoot(PLAYTOWN_BINARY_DIR);
  }

  // Writes the scene under `name` and loads it, with a data folder when `withData`.
  void play(const std::string& name, bool withData = true) {
    // The scene's name is used three times: in the build list, as the file name and inside the
    // scene itself. The load goes by that name, so they have to agree.
    content.write("build_list.json", "[\"" + name + "\"]");
    content.write("scenes/" + name + ".json", R"({
      "scene": ")" + name + R"(",
      "objects": [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [
           {"type": "Camera"},
           {"type": "StateSaverAndLoader",
            "fields": {"arrayOfObjectStateToSave": [{"ref": "cup"}],
                       "arrayOfAllObjects": [{"ref": "cup"}]}}]},
        {"id": "cup", "name": "Cup", "components": [
          {"type": "SpriteRenderer", "fields": {"sprite": "art/shelf.svg"}},
          {"type": "Interactable"}]}
      ]})");
    // Opened before the scene loads, so the saver already finds the data folder, or its absence,
    // when it starts.
    if (withData) engine::AppContext::of(world).open(data.path());
    auto& scenes = world.system<engine::SceneManager>();
    scenes.setContentRoot(content.path());
    scenes.loadScene(name);
    // A step of zero lets the requested scene change happen without game time passing; the step of
    // 1/60 s below is the first real frame.
    world.step(0);
    // A failed ASSERT inside a helper returns from the helper alone, and the calling test goes on.
    ASSERT_EQ(scenes.activeSceneName(), name);
    world.step(1.0f / 60);
  }
  std::vector<std::string> log() const { return engine::Log::instance().lines(); }

  ScratchFolder content;
  ScratchFolder data;
  engine::World world;
};

TEST_F(SaverSceneTest, ASceneNameThatCouldLeaveTheDataFolderSavesNothing) {
  // The two dots in the middle are what makes this name unacceptable, even though it holds no path
  // separator.
  play("Room..Name");
  ASSERT_NE(StateSaverAndLoader::instance.get(), nullptr);
  EXPECT_EQ(StateSaverAndLoader::instance->savedFile(), std::nullopt);
  EXPECT_TRUE(engine::Log::instance().contains(
      "saved scene: the scene name \"Room..Name\" cannot name a file in the data folder; this "
      "scene is not saved"));
  // Both ways of saving are tried, the direct call and the closing notice, since either could
  // write a file by itself.
  StateSaverAndLoader::instance->SaveTheState();
  engine::AppContext::of(world).notifyClosing();
  // The content folder is searched too, so a file written beside the scenes instead of in the data
  // folder would also be caught.
  for (const ScratchFolder* folder : {&data, &content}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder->path())) {
      EXPECT_NE(entry.path().extension(), ".dat") << entry.path();
    }
  }
}

TEST_F(SaverSceneTest, AGameWithoutADataFolderPlaysOnUnsavedAndSaysNothingMore) {
  play("Room", false);
  EXPECT_EQ(StateSaverAndLoader::instance->savedFile(), std::nullopt);
  StateSaverAndLoader::instance->SaveTheState();
  engine::AppContext::of(world).notifyClosing();
  // The whole log is compared: the direct save announces itself once, and neither the start nor
  // the closing adds a line about the absent folder.
  EXPECT_EQ(log(), (std::vector<std::string>{"State is Saving,..."}));
}

TEST_F(SaverSceneTest, TheFileIsTheScenesNameInTheDataFolder) {
  play("Room");
  const std::filesystem::path expected = data / "Room.dat";
  EXPECT_EQ(StateSaverAndLoader::instance->savedFile(), expected);
  // Exactly one line is expected, so starting with no earlier save file must not be reported as a
  // problem.
  EXPECT_EQ(log(), (std::vector<std::string>{"Saving Path Name = " + expected.string()}));
  engine::AppContext::of(world).notifyClosing();
  EXPECT_TRUE(engine::fileExists(expected)) << "closing the app saves the scene";
}

TEST(StateSaverAndLoaderType, ShowsItsListsInOrderUnderTheirEditorHeadings) {
  registerAllTypes();
  const engine::TypeInfo* type = engine::TypeRegistry::instance().find("StateSaverAndLoader");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> layout;
  // Flattens each field to one line: "-- " for a gap before it, then "[heading] ", then the name.
  // A field with a gap and no heading gives "-- arrayOfGeneratorsObjects". Comparing the list pins
  // order and layout together.
  for (const auto& f : type->fields) {
    std::string line = f->spaceBefore ? "-- " : "";
    if (!f->heading.empty()) line += "[" + f->heading + "] ";
    layout.push_back(line + f->name);
  }
  EXPECT_EQ(layout, (std::vector<std::string>{
                        "[Interactable To Save Data] arrayOfObjectStateToSave",
                        "[Placing Area To Refresh] arrayOfPlacingObjectsToRefresh",
                        "-- arrayOfGeneratorsObjects",
                        "arrayOfSwitcherObjects",
                        "arrayOfStateChangerObjects",
                        "-- arrayOfAllObjects",
                        "[-- Optional Features --\nTo Initial Change State] "
                        "arrayOfInteractableForInitStoringOrder",
                    }));
  EXPECT_NE(type->method("SaveTheState"), nullptr) << "a door or a button calls it by name";
}

}  // namespace
}  // namespace game
