#include "game/park/self_drag.h"

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "game/interactables/draggable_object_data.h"
#include "game/scenes/main_controller.h"

namespace game::park {

engine::Vec3 pointerAtDepth(engine::World& world, float depth) {
  engine::Camera* camera = engine::Camera::main(world);
  engine::Vec2 p = world.system<engine::Input>().pointerPosition();
  if (!camera) return {p.x, p.y, depth};
  return camera->screenToWorldPoint({p.x, p.y, depth});
}

bool isNear(const engine::Vec3& at, const engine::GameObject* target) {
  if (!target) return false;
  engine::Vec3 t = target->transform().position();
  return at.x > t.x - kNearness && at.x < t.x + kNearness && at.y > t.y - kNearness &&
         at.y < t.y + kNearness;
}

void releaseFromController(engine::World& world, const engine::GameObject& object) {
  if (!object.getComponent<DraggableObjectData>()) return;
  engine::GameObject* camera = world.find("Main Camera");
  auto* controller = camera ? camera->getComponent<MainController>() : nullptr;
  // Only the object itself: a child the controller carries off from over it must still get its
  // drop, not hang where the finger lifted.
  if (controller && controller->selectedItem.get() == &object) controller->selectedItem = nullptr;
}

void setTouchable(engine::GameObject& object, bool on) {
  if (auto* collider = object.getComponent<engine::BoxCollider2D>()) collider->setEnabled(on);
}

}  // namespace game::park
