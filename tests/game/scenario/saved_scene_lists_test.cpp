// Every building scene keeps all that a child can move: its saver lists every interactable and
// every place one can be put, so nothing comes back torn off its seat or left where it started.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/scene/object_path.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/folded.h"
#include "game/interactables/interactable.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/placing_object_data.h"
#include "game/interactables/state_changer_object.h"
#include "game/interactables/switcher_object.h"
#include "game/scenes/state_saver_and_loader.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

// The scenes whose arrangement is kept in a file.
constexpr const char* kBuildingScenes[] = {"6.1.BuildingScene", "6.2.BuildingScene"};

class SavedSceneListsTest : public RealSceneTest {
 protected:
  // What the saver of the open scene misses, one line each, with what to run to mend it.
  std::vector<std::string> missing(const std::string& scene) {
    std::vector<std::string> out;
    StateSaverAndLoader* saver = StateSaverAndLoader::instance.get();
    if (!saver) return {"no StateSaverAndLoader"};
    const std::string mend =
        " (tools/scenes/fill_saver_lists.py content/scenes/" + scene + ".json fills the lists)";
    auto name = [](const engine::GameObject& o) { return engine::objectPath(o); };

    // Empty entries are the places of objects the scene no longer has: files saved before
    // still line up with the lists.
    std::set<const engine::GameObject*> saved;
    for (const auto& item : saver->arrayOfObjectStateToSave) {
      if (item) saved.insert(&item->gameObject());
    }
    std::set<const engine::Transform*> all;
    for (const auto& t : saver->arrayOfAllObjects) {
      if (t) all.insert(t.get());
    }
    auto needPlace = [&](const engine::Transform& t, const std::string& why) {
      if (!all.contains(&t)) {
        out.push_back(name(t.gameObject()) + " (" + why + ") is not in arrayOfAllObjects" + mend);
      }
    };

    for (Interactable* item : world.findObjectsOfType<Interactable>(true)) {
      // The wardrobe screen's garments start afresh with the screen, whose state no file keeps.
      if (item->getComponent<Folded>()) continue;
      if (!saved.contains(&item->gameObject())) {
        out.push_back(name(item->gameObject()) + " is not in arrayOfObjectStateToSave" + mend);
      }
      if (engine::Transform* parent = item->transform().parent()) {
        needPlace(*parent, "where " + item->gameObject().name() + " starts");
      }
    }
    for (PlacingObjectData* area : world.findObjectsOfType<PlacingObjectData>(true)) {
      if (area->arrayOfPoints.empty()) needPlace(area->transform(), "an area without points");
      for (const auto& point : area->arrayOfPoints) {
        if (point) needPlace(point->transform(), "a point");
      }
    }
    if (CharacterBarController* bar = CharacterBarController::instance.get()) {
      for (const auto& point : bar->arrayOfStandingPoints) {
        if (point) needPlace(*point, "a standing point of the bar");
      }
    }
    for (const engine::Transform* t : all) {
      if (t->parent() && !all.contains(t->parent())) {
        out.push_back(name(t->gameObject()) +
                      " is listed but its parent is not: it would come "
                      "back at the root" +
                      mend);
      }
    }

    auto needDevice = [&](const auto& list, const engine::Component& device, const char* field) {
      const bool listed =
          std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &device; });
      if (!listed) out.push_back(name(device.gameObject()) + " is not in " + field + mend);
    };
    for (auto* g : world.findObjectsOfType<ObjectGenerator>(true))
      needDevice(saver->arrayOfGeneratorsObjects, *g, "arrayOfGeneratorsObjects");
    for (auto* s : world.findObjectsOfType<SwitcherObject>(true))
      needDevice(saver->arrayOfSwitcherObjects, *s, "arrayOfSwitcherObjects");
    for (auto* c : world.findObjectsOfType<StateChangerObject>(true))
      needDevice(saver->arrayOfStateChangerObjects, *c, "arrayOfStateChangerObjects");
    return out;
  }
};

TEST_F(SavedSceneListsTest, EveryBuildingSceneListsAllItKeepsAndEveryPlaceItCanBePut) {
  for (const char* scene : kBuildingScenes) {
    SCOPED_TRACE(scene);
    open(scene);
    for (const std::string& line : missing(scene)) ADD_FAILURE() << line;
  }
}

// The rule itself, on a scene whose maker forgot a point and a piece of furniture: both named.
TEST_F(SavedSceneListsTest, APointOrAParentLeftOutOfTheListIsNamed) {
  open("6.1.BuildingScene");
  auto& all = StateSaverAndLoader::instance->arrayOfAllObjects;
  std::erase(all, engine::Ref<engine::Transform>(&object("Sofa/SofaSeat/Point3").transform()));
  std::erase(all, engine::Ref<engine::Transform>(&object("Sofa").transform()));
  std::vector<std::string> lines = missing("6.1.BuildingScene");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Sofa/SofaSeat/Point3 (a point) is not in arrayOfAllObjects", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("Sofa/SofaSeat is listed but its parent is not", 0), 0u) << lines[1];
}

}  // namespace
}  // namespace game::scenario_test
