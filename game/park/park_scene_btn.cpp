/*
 * Turns a tap on one of two signs into a scene load, after fixing the main camera's aspect once at
 * start. update gets a point only in the frame of the press and tests both signs against that same
 * point.
 */
#include "game/park/park_scene_btn.h"

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "game/park/park_signs.h"

namespace game {

void ParkScenebtn::describe(engine::TypeBuilder<ParkScenebtn>& t) {
  engine::fields(t).field("Park", &ParkScenebtn::Park).field("home", &ParkScenebtn::home);
}

void ParkScenebtn::start() {
  if (engine::Camera* camera = engine::Camera::main(world())) camera->setAspect(kCameraAspect);
}

void ParkScenebtn::update() {
  const std::optional<engine::Vec3> p = park::tapPoint(world());
  if (!p) return;
  auto& scenes = world().system<engine::SceneManager>();
  // The click is asked for before the load, while this scene is still the one running.
  if (park::hit(Park.get(), *p)) {
    park::playClick();
    scenes.loadScene(kParkScene);
  }
  // Home goes without a click.
  if (park::hit(home.get(), *p)) scenes.loadScene(kHomeBuildIndex);
}

}  // namespace game
