#include "game/park/tick_drag.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/interactables/draggable_object_data.h"
#include "game/park/park_feedback.h"
#include "game/park/park_lists.h"
#include "game/park/self_drag.h"
#include "game/park/ticket_scene.h"
#include "game/scenes/main_controller.h"

namespace game {
namespace {

void setOwnOrder(engine::GameObject& object, int order) {
  if (auto* sprite = object.getComponent<engine::SpriteRenderer>()) sprite->setSortingOrder(order);
}

}  // namespace

void tickDrag::describe(engine::TypeBuilder<tickDrag>&) {}

void tickDrag::onPointerDown() {
  offset = transform().position() - park::pointerAtDepth(world(), 0);
  park::playButtonClick();
  // The controller treats the ticket as carried, so the touch does not pan the park.
  if (getComponent<DraggableObjectData>()) {
    engine::GameObject* camera = world().find("Main Camera");
    auto* controller = camera ? camera->getComponent<MainController>() : nullptr;
    // Never in place of something it already carries, which would then never get its drop.
    if (controller && !controller->selectedItem) controller->selectedItem = &gameObject();
  }
  ActionDownEvent.raise();
}

void tickDrag::onPointerDrag() {
  engine::Vec3 p = park::pointerAtDepth(world(), screenPoint.z) + offset;
  transform().setPosition({p.x, p.y, 0});
  ActionMoveEvent.raise();
}

void tickDrag::onPointerUp() {
  world().system<engine::Input>().setCursorVisible(true);
  park::releaseFromController(world(), gameObject());
  park::setTouchable(gameObject(), false);
  const engine::Vec3 at = transform().position();
  if (park::isNear(at, world().find(kBinName))) {
    throwAway();
  } else if (engine::GameObject* slot = world().find(kSlotName); park::isNear(at, slot)) {
    deliverToGate(*slot);
  } else if (at.y > park::kFloorY) {
    dropToFloor();
  } else {
    park::setTouchable(gameObject(), true);
  }
  ActionUpEvent.raise();
}

void tickDrag::throwAway() {
  setOwnOrder(gameObject(), kInBinOrder);
  park::forgetEverywhere(world(), gameObject());
  engine::GameObject* front = world().find(kBinFrontName);
  // Without the bin's front point it hops into the bin's middle.
  engine::GameObject* into = front ? front : world().find(kBinName);
  engine::Ref<engine::GameObject> self = &gameObject();
  engine::tween::jump(transform(), into->transform().position(), kHopHeight, kHops, kHopSeconds)
      .onComplete([self] {
        park::playHit();
        if (self) self->world().destroy(self.get());
      });
}

void tickDrag::deliverToGate(engine::GameObject& slot) {
  setOwnOrder(gameObject(), park::kInSlotOrder);
  transform().setPosition(slot.transform().position());
  park::forgetEverywhere(world(), gameObject());
  engine::Ref<engine::GameObject> self = &gameObject();
  engine::tween::moveY(transform(), transform().position().y + park::kSlipIn, park::kSlipInSeconds)
      .onComplete([self] {
        if (!self) return;
        engine::World& w = self->world();
        if (TicketScene* scene = park::ticketSceneIn(w)) scene->gateOpening();
        park::playHit();
        w.destroy(self.get());
      });
}

void tickDrag::dropToFloor() {
  engine::Ref<engine::GameObject> self = &gameObject();
  engine::tween::moveY(transform(), park::kFloorY, park::kFloorDropSeconds)
      .setEase(engine::Ease::OutBounce)
      .onComplete([self] {
        park::playHit();
        if (self) park::setTouchable(*self, true);
      });
}

}  // namespace game
