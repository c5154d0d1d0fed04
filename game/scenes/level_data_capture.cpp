/*
 * Reads the scene through the saver's lists into one flat record, in which entry i of an array
 * describes entry i of its list. The capture numbers all objects first, because parents are stored
 * as those numbers, then writes the structure, the saved objects, the devices and the camera. The
 * set of objects that leaving would lock is built separately; a caller passes it in when the file
 * should look as if the scene had been left.
 */
#include "game/scenes/level_data_capture.h"

#include <unordered_map>

#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/interactable.h"
#include "game/interactables/locker_object.h"
#include "game/interactables/object_generator.h"
#include "game/interactables/state_changer_object.h"
#include "game/interactables/switcher_object.h"
#include "game/scenes/state_saver_and_loader.h"

namespace game {
namespace {

// Where an object a list no longer holds would point: nowhere, so a loader skips the entry
// instead of moving whatever that position holds in a later version of the scene.
constexpr int32_t kNoPosition = -1;

// Clamps instead of wrapping: a size of 3,000,000,000 becomes 2,147,483,647 rather than a negative
// count.
int32_t count(size_t n) {
  return int32_t(std::min<size_t>(n, size_t(INT32_MAX)));
}

}  // namespace

std::optional<std::string> savedSortingLayer(const Interactable& item) {
  const engine::GameObject& object = item.gameObject();
  if (auto* sprite = object.getComponentInChildren<engine::SpriteRenderer>(true)) {
    return sprite->sortingLayerName();
  }
  if (auto* mesh = object.getComponentInChildren<engine::SkinnedSpriteMesh>(true)) {
    return mesh->sortingLayerName();
  }
  // No value at all, so that "no renderer found" stays distinct from a layer with an empty name.
  return std::nullopt;
}

std::unordered_set<const Interactable*> lockedWhenLeaving(engine::World& world) {
  std::unordered_set<const Interactable*> locked;
  // Without a bar this part adds nothing; empty standing points and characters that are not
  // Interactable are skipped.
  if (CharacterBarController* bar = CharacterBarController::instance.get()) {
    for (size_t i = 0; i < bar->arrayOfStandingPoints.size(); ++i) {
      engine::GameObject* character = bar->characterOn(int(i));
      if (auto* item = character ? character->getComponent<Interactable>() : nullptr) {
        locked.insert(item);
      }
    }
  }
  for (LockerObject* locker : world.findObjectsOfType<LockerObject>()) {
    for (Interactable* item : locker->contents()) locked.insert(item);
  }
  return locked;
}

MyLevelData captureLevelData(const StateSaverAndLoader& saver, const engine::Transform* camera,
                             const std::unordered_set<const Interactable*>& storedUndraggable) {
  const auto& saved = saver.arrayOfObjectStateToSave;
  const auto& all = saver.arrayOfAllObjects;
  MyLevelData data(
      count(saved.size()), count(all.size()), count(saver.arrayOfGeneratorsObjects.size()),
      count(saver.arrayOfSwitcherObjects.size()), count(saver.arrayOfStateChangerObjects.size()));

  // Parents, as the first position of each object (and of its parent) in the list.
  std::unordered_map<const engine::Transform*, int32_t> firstPosition;
  // emplace keeps the first position of an object listed twice. For the list [A, B, A] with B a
  // child of A and A at the root, A is 0 and B is 1, and the entries become (0, -1), (1, 0), (0,
  // -1).
  for (size_t k = 0; k < all.size(); ++k) {
    if (all[k]) firstPosition.emplace(all[k].get(), int32_t(k));
  }
  for (size_t k = 0; k < all.size(); ++k) {
    serializationInfo& entry = data.arrayOfStructure[k];
    const engine::Transform* object = all[k].get();
    if (!object) {
      entry = {kNoPosition, kNoPosition};
      continue;
    }
    // Cannot throw: the loop above has numbered every object that is not null. A root object's
    // null parent is never in the map, so it gets -1.
    entry.childIndex = firstPosition.at(object);
    auto parent = firstPosition.find(object->parent());
    entry.parentIndex = parent == firstPosition.end() ? kNoPosition : parent->second;
  }

  for (size_t i = 0; i < saved.size(); ++i) {
    const Interactable* item = saved[i].get();
    if (!item) {
      // The record is sized in advance, so a missing object must keep its place or later entries
      // would shift. The arrays not written here keep the values the record was constructed with.
      data.arrayOfLocalScaleX[i] = 1;
      data.arrayOfIsAllowToDrag[i] = false;
      data.arrayOfActiveStatus[i] = false;
      continue;
    }
    const engine::Transform& t = item->transform();
    // Listed under a parent that is not: it comes back at the root, where its local placement
    // is its world one. Stored so, it comes back where it was rather than at the origin.
    const bool backAtRoot =
        t.parent() && firstPosition.contains(&t) && !firstPosition.contains(t.parent());
    // With an unlisted, unscaled and unrotated parent at x = 10 and a local x of 2, this stores
    // 12, not 2. An object that is itself absent from the list of all objects keeps its local
    // placement.
    const engine::Vec3 p = backAtRoot ? t.position() : t.localPosition();
    data.arrayOfPositionsX[i] = p.x;
    data.arrayOfPositionsY[i] = p.y;
    data.arrayOfPositionsZ[i] = p.z;
    data.arrayOfLocalScaleX[i] = backAtRoot ? t.lossyScale().x : t.localScale().x;
    data.arrayOfBaseSortingOrder[i] = item->GetLowesetSortingOrder();
    data.arrayOfSortingLayerName[i] = savedSortingLayer(*item);
    // The set can only take the flag away: an object that is already undraggable stays so whether
    // or not it is in the set.
    data.arrayOfIsAllowToDrag[i] = item->isAllowToDrag && !storedUndraggable.contains(item);
    // The object's own flag, not the state it inherits: an active child of an inactive parent is
    // stored as active.
    data.arrayOfActiveStatus[i] = item->gameObject().activeSelf();
  }

  // Devices follow the same rule as objects: one that is gone still fills its place, here with a
  // counter of 0.
  for (size_t i = 0; i < saver.arrayOfGeneratorsObjects.size(); ++i) {
    const ObjectGenerator* g = saver.arrayOfGeneratorsObjects[i].get();
    data.arrayOfGeneratorObjectUsed[i] = g ? g->currentIndexToActive : 0;
  }
  for (size_t i = 0; i < saver.arrayOfSwitcherObjects.size(); ++i) {
    const SwitcherObject* s = saver.arrayOfSwitcherObjects[i].get();
    data.arrayOfSwitcherObjectsUsed[i] = s ? s->touchCount : true;  // none: stored off
  }
  for (size_t i = 0; i < saver.arrayOfStateChangerObjects.size(); ++i) {
    const StateChangerObject* c = saver.arrayOfStateChangerObjects[i].get();
    data.arrayOfStateChangerObjectsUsed[i] = c ? c->touchCount : 0;
  }
  data.CameraX = camera ? camera->position().x : 0;
  return data;
}

}  // namespace game
