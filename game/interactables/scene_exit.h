#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/scene/scene_load_operation.h"

// What the ways out of a building scene (its door, the back key) share: the scene is saved
// before anything else happens to it, then the next one is loaded in the background.
namespace game::scene_exit {

// Saves the arrangement through the scene's saver. A scene without one is left unsaved, with
// one line naming who left it.
void saveTheScene(const engine::Component& leaving);

// The way out led nowhere and the child stays: gives back what saving shut away for leaving
// (what the open lockers hold), so that play goes on as before.
void stayInTheScene(engine::World& world);

// A door or the back key of the scene has begun to leave it and is still on its way: the
// scene has been saved for leaving (its lockers locked, its bar closed) and is going.
bool aWayOutIsUnderWay(engine::World& world);

// Starts loading `sceneName` in the background; it replaces the scene when ready. A name that
// is not a scene of the game fails at once, with the scene manager's one line, and the scene
// stays.
std::shared_ptr<engine::SceneLoadOperation> loadInTheBackground(engine::World& world,
                                                                const std::string& sceneName);

}  // namespace game::scene_exit
