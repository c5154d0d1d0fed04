#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/scenes/my_level_data.h"

namespace game {

class Interactable;
class StateSaverAndLoader;

// The record of the scene as the saver's lists name it, read from the objects as they stand:
// parents as positions in the list of all objects, each saved object's local placement, lowest
// order, layer, drag flag and own active flag, the devices' counters and the camera's x.
// Objects in `storedUndraggable` are stored undraggable whatever their flag says. An entry that
// reads as none (destroyed since) is stored as an inactive object at the origin.
MyLevelData captureLevelData(const StateSaverAndLoader& saver, const engine::Transform* camera,
                             const std::unordered_set<const Interactable*>& storedUndraggable = {});

// What leaving the scene locks: the characters on the bar (closing it) and the contents of
// every active locker (locking it). A save that leaves the scene open stores them undraggable
// without touching them, so the file is the one leaving would write.
std::unordered_set<const Interactable*> lockedWhenLeaving(engine::World& world);

// The sorting layer the file stores for an object: that of its first sprite, its own first and
// inactive ones included (hidden dispenser objects, contents of a locker that hides them),
// else of its first skeletal sprite mesh; none when it has neither.
std::optional<std::string> savedSortingLayer(const Interactable& item);

}  // namespace game
