/*
 * Holds the steps a dragged ticket or coin goes through. followFinger moves it during the drag,
 * beginLetGo ends the drag and blocks its collider, and then the caller, helped by isNear, picks
 * letFall or slipIntoGate. letFall gives touch back, while slipIntoGate ends in the object's
 * destruction. Both finish in tween callbacks, which hold a Ref to the object and do nothing if it
 * has gone meanwhile.
 */
#include "game/park/self_drag.h"

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/interactables/draggable_object_data.h"
#include "game/park/park_lists.h"
#include "game/park/ticket_scene.h"
#include "game/scenes/main_controller.h"

namespace game::park {

engine::Vec3 pointerAtDepth(engine::World& world, float depth) {
  engine::Camera* camera = engine::Camera::main(world);
  engine::Vec2 p = world.system<engine::Input>().pointerPosition();
  // With no main camera the raw screen coordinates come back unconverted.
  if (!camera) return {p.x, p.y, depth};
  return camera->screenToWorldPoint({p.x, p.y, depth});
}

bool isNear(const engine::Vec3& at, const engine::GameObject* target) {
  if (!target) return false;
  engine::Vec3 t = target->transform().position();
  // The zone is a square, not a circle: 0.19 off on both axes, about 0.27 away, still counts as
  // near.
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

void followFinger(engine::GameObject& object, float depth, const engine::Vec3& offset) {
  const engine::Vec3 p = pointerAtDepth(object.world(), depth) + offset;
  object.transform().setPosition({p.x, p.y, 0});
}

void beginLetGo(engine::GameObject& object) {
  object.world().system<engine::Input>().setCursorVisible(true);
  releaseFromController(object.world(), object);
  setTouchable(object, false);
}

void letFall(engine::GameObject& object, std::function<void(engine::GameObject&)> landed) {
  engine::Transform& t = object.transform();
  // No drop means no `landed` call: at y -2.6 the object stays where it is and only becomes
  // touchable.
  if (t.position().y <= kFloorY) {
    setTouchable(object, true);
    return;
  }
  engine::Ref<engine::GameObject> self = &object;
  engine::tween::moveY(t, kFloorY, kFloorDropSeconds)
      .setEase(engine::Ease::OutBounce)
      .onComplete([self, landed = std::move(landed)] {
        if (!self) return;
        // Runs while the object still takes no touch, so a new drag cannot begin before `landed`
        // is through; `landed` must leave the object usable for the next line.
        landed(*self);
        setTouchable(*self, true);
      });
}

void slipIntoGate(engine::GameObject& object, const engine::GameObject& slot,
                  std::function<void(engine::GameObject&)> inside) {
  if (auto* sprite = object.getComponent<engine::SpriteRenderer>()) {
    sprite->setSortingOrder(kInSlotOrder);
  }
  engine::Transform& t = object.transform();
  t.setPosition(slot.transform().position());
  engine::Ref<engine::GameObject> self = &object;
  // The rise is measured from the slot's position set just above, so that step has to come first.
  engine::tween::moveY(t, t.position().y + kSlipIn, kSlipInSeconds)
      .onComplete([self, inside = std::move(inside)] {
        if (!self) return;
        engine::World& w = self->world();
        if (TicketScene* scene = ticketSceneIn(w)) scene->gateOpening();
        inside(*self);
        // Destroyed last, because `inside` still receives the object.
        w.destroy(self.get());
      });
}

}  // namespace game::park
