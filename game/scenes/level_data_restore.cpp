#include "game/scenes/level_data_restore.h"

#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

#include "engine/render/sorting_layers.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/interactables/interactable.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/placing_object_data.h"
#include "game/interactables/state_changer_object.h"
#include "game/interactables/switcher_object.h"
#include "game/scenes/level_data_capture.h"
#include "game/scenes/state_saver_and_loader.h"

namespace game {
namespace {

// Entry i of `list`, or none when the list is too short or the entry is gone.
template <class T>
T* entry(const std::vector<engine::Ref<T>>& list, int64_t i) {
  if (i < 0 || i >= int64_t(list.size())) return nullptr;
  return list[size_t(i)].get();
}

template <class T>
const T* value(const std::vector<T>& array, size_t i) {
  return i < array.size() ? &array[i] : nullptr;
}
std::optional<bool> flag(const std::vector<bool>& array, size_t i) {
  if (i >= array.size()) return std::nullopt;
  return bool(array[i]);
}

class Restore {
 public:
  Restore(StateSaverAndLoader& saver, const MyLevelData& data, engine::Transform* camera)
      : saver_(saver), data_(data), camera_(camera) {
    carried_ = ItemMover::selectedItem.get();
  }

  RestoreReport run() {
    checkSizes();
    parents();
    cameraX();
    generators();
    replayTaps();
    placements();
    flagsAndSorting();
    refreshPlacingAreas(saver_.arrayOfPlacingObjectsToRefresh);
    dropAgainWhatWasFalling();
    return report_;
  }

 private:
  void skip() { ++report_.skipped; }

  // The child may already hold something when the arrangement comes back; the child's drop
  // decides where it goes, not the file.
  bool carried(const engine::GameObject& object) const { return &object == carried_; }

  void checkSizes() {
    const size_t n = saver_.arrayOfObjectStateToSave.size();
    for (size_t length :
         {data_.arrayOfPositionsX.size(), data_.arrayOfPositionsY.size(),
          data_.arrayOfPositionsZ.size(), data_.arrayOfLocalScaleX.size(),
          data_.arrayOfBaseSortingOrder.size(), data_.arrayOfSortingLayerName.size(),
          data_.arrayOfIsAllowToDrag.size(), data_.arrayOfActiveStatus.size()}) {
      if (length != n) report_.sizesDiffer = true;
    }
    if (data_.arrayOfStructure.size() != saver_.arrayOfAllObjects.size() ||
        data_.arrayOfGeneratorObjectUsed.size() != saver_.arrayOfGeneratorsObjects.size() ||
        data_.arrayOfSwitcherObjectsUsed.size() != saver_.arrayOfSwitcherObjects.size() ||
        data_.arrayOfStateChangerObjectsUsed.size() != saver_.arrayOfStateChangerObjects.size()) {
      report_.sizesDiffer = true;
    }
  }

  void parents() {
    const auto& all = saver_.arrayOfAllObjects;
    std::unordered_set<const engine::Transform*> saved;
    for (const auto& item : saver_.arrayOfObjectStateToSave) {
      if (item) saved.insert(&item->transform());
    }
    for (const serializationInfo& e : data_.arrayOfStructure) {
      engine::Transform* child = entry(all, e.childIndex);
      engine::Transform* parent = e.parentIndex == -1 ? nullptr : entry(all, e.parentIndex);
      if (!child || carried(child->gameObject()) || (e.parentIndex != -1 && !parent)) {
        skip();
        continue;
      }
      // Only saved objects move in play; the places they go to (points, areas, standing
      // points, a character's hands) never do. A file that would move one was written for
      // other lists than the scene's: those entries name other objects now, and following
      // them would tear seats off their furniture and hands off their characters.
      if (!saved.contains(child) && child->parent() != parent) {
        skip();
        continue;
      }
      // A damaged file may ask for a loop; the engine refuses it (with a line) and the object
      // keeps its parent.
      child->setParent(parent);
    }
  }

  void cameraX() {
    if (!camera_) return;
    float x = data_.CameraX;
    if (!std::isfinite(x)) return skip();
    // A room made narrower since the save: the camera stays within the room as a pan would
    // leave it, by the pan's own limiting rule.
    if (CameraController* pan = CameraController::instance.get()) {
      const float saved = x;
      if (x < pan->minimum_CameraX) {
        x = pan->minimum_CameraX;
      } else if (x > pan->maximum_CameraX) {
        x = pan->maximum_CameraX;
      }
      if (x != saved) skip();
    }
    engine::Vec3 p = camera_->position();
    camera_->setPosition({x, p.y, p.z});
  }

  void generators() {
    const auto& list = saver_.arrayOfGeneratorsObjects;
    for (size_t i = 0; i < data_.arrayOfGeneratorObjectUsed.size(); ++i) {
      ObjectGenerator* g = entry(list, int64_t(i));
      const int32_t used = data_.arrayOfGeneratorObjectUsed[i];
      if (!g || used < 0 || size_t(used) > g->arrayOfObjectsHolding.size()) {
        skip();
        continue;
      }
      g->currentIndexToActive = used;
    }
  }

  // Taps replayed as taps, sounds included. A tap holds the camera pan until its touch ends,
  // and these taps have no touch: the hold they leave is taken back, so the child's first
  // slide after the arrangement comes back moves the room.
  void replayTaps() {
    const bool panHeld = CameraController::stop;
    const auto& switchers = saver_.arrayOfSwitcherObjects;
    for (size_t i = 0; i < data_.arrayOfSwitcherObjectsUsed.size(); ++i) {
      SwitcherObject* s = entry(switchers, int64_t(i));
      if (!s) {
        skip();
        continue;
      }
      if (!data_.arrayOfSwitcherObjectsUsed[i]) s->OnTapDown();  // false: it was on
    }
    const auto& changers = saver_.arrayOfStateChangerObjects;
    for (size_t i = 0; i < data_.arrayOfStateChangerObjectsUsed.size(); ++i) {
      StateChangerObject* c = entry(changers, int64_t(i));
      const int32_t taps = data_.arrayOfStateChangerObjectsUsed[i];
      // A changer never counts past its list; a larger count only comes from a damaged file,
      // and would otherwise be replayed tap by tap.
      const size_t entries = c ? (c->isSpriteBased ? c->arrayOfSpritesToChangeWith.size()
                                                   : c->arrayOfAnimatioinClips.size())
                               : 0;
      if (!c || taps < 0 || size_t(taps) > entries) {
        skip();
        continue;
      }
      for (int32_t k = 0; k < taps; ++k) c->OnTapDown();
    }
    CameraController::stop = panHeld;
  }

  void placements() {
    const auto& saved = saver_.arrayOfObjectStateToSave;
    for (size_t i = 0; i < saved.size(); ++i) {
      Interactable* item = saved[i].get();
      if (!item || carried(item->gameObject())) continue;
      engine::Transform& t = item->transform();
      const float* x = value(data_.arrayOfPositionsX, i);
      const float* y = value(data_.arrayOfPositionsY, i);
      if (x && y && std::isfinite(*x) && std::isfinite(*y)) {
        t.setLocalPosition({*x, *y, 0});
      } else if (x || y) {
        skip();
      }
      const float* s = value(data_.arrayOfLocalScaleX, i);
      if (s && std::isfinite(*s)) {
        t.setLocalScale({*s, *s * heightToWidth(t.localScale()), 1});
      } else if (s) {
        skip();
      }
    }
  }

  // The file keeps the scale's x alone. An object drawn mirrored or stretched keeps its shape
  // by the ratio it has in the scene; for the usual uniform scale this gives (s, s, 1).
  static float heightToWidth(engine::Vec3 scale) {
    if (scale.x == 0 || !std::isfinite(scale.x) || !std::isfinite(scale.y)) return 1;
    const float ratio = scale.y / scale.x;
    return std::isfinite(ratio) && ratio != 0 ? ratio : 1;
  }

  void flagsAndSorting() {
    const auto& saved = saver_.arrayOfObjectStateToSave;
    for (size_t i = 0; i < saved.size(); ++i) {
      Interactable* item = saved[i].get();
      if (!item || carried(item->gameObject())) continue;
      if (auto drag = flag(data_.arrayOfIsAllowToDrag, i)) item->isAllowToDrag = *drag;
      if (auto active = flag(data_.arrayOfActiveStatus, i)) item->gameObject().setActive(*active);
      const int32_t* order = value(data_.arrayOfBaseSortingOrder, i);
      if (!order) continue;
      // One above the saved order, as every load does: saturated at the top of the range.
      const int32_t lifted = *order == std::numeric_limits<int32_t>::max() ? *order : *order + 1;
      const std::string layer = layerFor(*item, value(data_.arrayOfSortingLayerName, i));
      if (layer == engine::kDragSortingLayer) fallingWhenSaved_.push_back(item);
      item->ChangeMySortingOrderAccordingToPlace(lifted, layer);
    }
  }

  // The saved layer when the project has it; otherwise (no name stored, or a layer since
  // removed) the one the object is in now.
  std::string layerFor(const Interactable& item, const std::optional<std::string>* saved) {
    const auto& layers = engine::SortingLayers::project();
    if (saved && *saved && layers.find(**saved)) return **saved;
    if (saved && *saved) skip();
    std::optional<std::string> now = savedSortingLayer(item);
    return now ? *now : std::string(engine::kDefaultSortingLayer);
  }

  // An object is in the drag layer only while carried or while its drop is still under way;
  // the file caught it then, and the drop that was interrupted is made again from where it was,
  // rather than leaving it hanging above everything for good.
  void dropAgainWhatWasFalling() {
    for (const engine::Ref<Interactable>& item : fallingWhenSaved_) {
      if (item && item->gameObject().activeInHierarchy()) item->InteractedWith();
    }
  }

  StateSaverAndLoader& saver_;
  const MyLevelData& data_;
  engine::Transform* camera_;
  const engine::GameObject* carried_ = nullptr;
  std::vector<engine::Ref<Interactable>> fallingWhenSaved_;
  RestoreReport report_;
};

}  // namespace

RestoreReport restoreLevelData(StateSaverAndLoader& saver, const MyLevelData& data,
                               engine::Transform* camera) {
  return Restore(saver, data, camera).run();
}

void refreshPlacingAreas(const std::vector<engine::Ref<PlacingObjectData>>& areas) {
  for (const engine::Ref<PlacingObjectData>& area : areas) {
    if (!area) continue;
    // Taken first: each drop may move objects about under the area while the walk goes on.
    std::vector<engine::Ref<Interactable>> items;
    for (Interactable* item : area->gameObject().getComponentsInChildren<Interactable>()) {
      items.push_back(item);
    }
    for (const engine::Ref<Interactable>& item : items) {
      if (item && item->gameObject().activeInHierarchy()) item->InteractedWith();
    }
  }
}

}  // namespace game
