#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/io/files.h"
#include "engine/setup/app_context.h"
#include "game/interactables/interactable.h"
#include "game/scenes/level_data_file.h"
#include "game/scenes/state_saver_and_loader.h"
#include "tests/game/scenario/building_scene_fixture.h"
#include "tests/support/scratch_folder.h"

namespace game::scenario_test {

// A building scene played with a data folder of its own, so that leaving saves the scene's file
// there and coming back (the scene loaded again, as a door or the back key would) restores it.
class SavedSceneTest : public BuildingSceneTest {
 protected:
  static constexpr const char* kLivingRoom = "6.1.BuildingScene";
  static constexpr int kLivingRoomIndex = 16;

  void SetUp() override {
    engine::AppContext::of(world).open(data.path());
    enter();
    // No touch reaches the room before its curtain has drawn back.
    waitForTheCurtain(world, kFrame);
  }

  // Loads the scene. `beforeStart` runs once its objects exist, before any of them has started
  // (the saver reads its lists and the file in its start).
  void enter(const std::function<void()>& beforeStart = {}) {
    engine::Log::instance().clear();
    auto& scenes = world.system<engine::SceneManager>();
    if (scenes.activeSceneName().empty()) {
      testing_support::useRealContent(world);
      engine::installPointerPicking(world);
      scenes.setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
    }
    scenes.loadScene(scene);
    world.step(0);
    ASSERT_EQ(scenes.activeSceneName(), scene);
    if (beforeStart) beforeStart();
    world.step(kFrame);
  }
  // Leaves as a door or the back key does: the saver writes the file first.
  void leave() { saver().SaveTheState(); }
  // Leaves, enters again and waits until the arrangement is back.
  void comeBack(const std::function<void()>& beforeStart = {}) {
    leave();
    enter(beforeStart);
    waitForRestore();
  }
  void waitForRestore() {
    run(StateSaverAndLoader::kLoadDelaySeconds + 0.1f);
    EXPECT_FALSE(saver().restorePending());
  }

  StateSaverAndLoader& saver() { return *StateSaverAndLoader::instance; }
  std::filesystem::path file() { return data / (scene + ".dat"); }
  std::optional<MyLevelData> saved() { return loadLevelDataFile(file()); }
  // The position of `path`'s object in the saver's list of saved objects.
  size_t savedIndexOf(const engine::GameObject& o) {
    const auto& list = saver().arrayOfObjectStateToSave;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] && &list[i]->gameObject() == &o) return i;
    }
    ADD_FAILURE() << o.name() << " is not a saved object";
    return 0;
  }
  size_t savedIndexOf(const std::string& path) { return savedIndexOf(object(path)); }
  int lowestOrderOf(const std::string& path) {
    return component<Interactable>(path).GetLowesetSortingOrder();
  }
  std::string layerOf(const std::string& path) {
    return object(path).getComponentInChildren<engine::SpriteRenderer>(true)->sortingLayerName();
  }
  bool logged(const std::string& text) { return engine::Log::instance().contains(text); }
  // A line that starts so; "" when there is none.
  std::string loggedLine(const std::string& start) {
    for (const std::string& line : engine::Log::instance().lines()) {
      if (line.starts_with(start)) return line;
    }
    return "";
  }

  ScratchFolder data;
  std::string scene = kLivingRoom;
};

}  // namespace game::scenario_test
