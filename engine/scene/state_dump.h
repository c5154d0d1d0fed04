#pragma once

#include <nlohmann/json.hpp>

#include <functional>

namespace engine {

class GameObject;
class World;

// A readable snapshot of a running world, for tests and bug reports: the scene, the time, every
// object with its placement, flags and component fields, the log, and what other modules add.
//
// {"scene": "3.Park", "buildIndex": 4, "time": 1.5, "frame": 90, "timeScale": 1,
//  "objects": [{"path": "Room/Sofa", "name": "Sofa", "tag": "Untagged", "layer": 0,
//               "layerName": "Default", "activeSelf": true, "activeInHierarchy": true,
//               "position": [x, y, z], "localPosition": [x, y, z], "rotationZ": 0,
//               "localRotationZ": 0, "localScale": [1, 1, 1], "parent": "Room",
//               "componentTypes": ["SpriteRenderer"],
//               "components": [{"type": "SpriteRenderer", "enabled": true, "fields": {...}}]}],
//  "sceneLoads": [...],
//  "log": [{"level": "warning", "tag": "assets", "text": "assets: missing picture sofa"}], ...}
//
// In fields, objects and transforms show as their path, components as "path:Type", assets as
// their name, templates as "template Coin". Keys of `extra` are added at the top level.
nlohmann::json dumpState(World& world, const nlohmann::json& extra = nlohmann::json::object());

using ObjectDumpExtension = std::function<void(const GameObject&, nlohmann::json& entry)>;
using WorldDumpExtension = std::function<void(World&, nlohmann::json& dump)>;

// Adds to every object's entry (the lead adds collider bounds this way). Runs in the order
// registered. The id undoes the registration.
int registerDumpExtension(ObjectDumpExtension extension);
// Adds sections of its own to the dump ("soundsPlayed", "filesWritten").
int registerWorldDumpExtension(WorldDumpExtension extension);
void unregisterDumpExtension(int id);

}  // namespace engine
