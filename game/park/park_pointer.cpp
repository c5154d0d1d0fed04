/*
 * Answers the pointer questions of the park's machines and receivers: where a press landed,
 * whether it ended, what is being carried and whether that overlaps a receiver. Nothing is stored
 * here; each answer comes from the input system, the camera or the scene controller at the time of
 * the call.
 */
#include "game/park/park_pointer.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/scenes/main_controller.h"
#include "game/scenes/park_drag.h"

namespace game::park {

std::optional<engine::Vec3> tapThisFrame(engine::World& world) {
  if (!world.system<engine::Input>().pointerDown()) return std::nullopt;
  engine::Camera* camera = engine::Camera::main(world);
  if (!camera) return std::nullopt;
  return park_drag::pointerWorldPoint(world, *camera);
}

bool releasedThisFrame(engine::World& world) {
  return world.system<engine::Input>().pointerUp();
}

engine::GameObject* carriedByController() {
  MainController* controller = MainController::instance.get();
  if (!controller) return nullptr;
  engine::GameObject* carried = controller->selectedItem.get();
  // An object already being destroyed counts as nothing carried, so a receiver is not handed
  // something about to vanish.
  if (!carried || carried->isBeingDestroyed()) return nullptr;
  return carried;
}

bool isOver(const engine::Collider2D& receiver, const engine::GameObject& object) {
  const auto* sprite = object.getComponent<engine::SpriteRenderer>();
  return sprite && receiver.bounds().intersects(sprite->bounds());
}

}  // namespace game::park
