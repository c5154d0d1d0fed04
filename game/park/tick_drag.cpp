#include "game/park/tick_drag.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/interactables/draggable_object_data.h"
#include "game/park/park_feedback.h"
#include "game/park/park_lists.h"
#include "game/park/self_drag.h"
#include "game/scenes/main_controller.h"

namespace game {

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
  park::followFinger(gameObject(), screenPoint.z, offset);
  ActionMoveEvent.raise();
}

void tickDrag::onPointerUp() {
  park::beginLetGo(gameObject());
  const engine::Vec3 at = transform().position();
  if (park::isNear(at, world().find(kBinName))) {
    throwAway();
  } else if (engine::GameObject* slot = world().find(kSlotName); park::isNear(at, slot)) {
    park::forgetEverywhere(world(), gameObject());
    park::slipIntoGate(gameObject(), *slot, [](engine::GameObject&) { park::playHit(); });
  } else {
    park::letFall(gameObject(), [](engine::GameObject&) { park::playHit(); });
  }
  ActionUpEvent.raise();
}

void tickDrag::throwAway() {
  if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setSortingOrder(kInBinOrder);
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

}  // namespace game
