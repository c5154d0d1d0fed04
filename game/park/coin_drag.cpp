#include "game/park/coin_drag.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/park/park_feedback.h"
#include "game/park/park_lists.h"
#include "game/park/self_drag.h"
#include "game/park/ticket_scene.h"

namespace game {

void CoinDrag::describe(engine::TypeBuilder<CoinDrag>&) {}

void CoinDrag::onPointerDown() {
  offset = transform().position() - park::pointerAtDepth(world(), 0);
  park::playButtonClick();
  ActionDownEvent.raise();
}

void CoinDrag::onPointerDrag() {
  engine::Vec3 p = park::pointerAtDepth(world(), screenPoint.z) + offset;
  transform().setPosition({p.x, p.y, 0});
  ActionMoveEvent.raise();
}

void CoinDrag::onPointerUp() {
  world().system<engine::Input>().setCursorVisible(true);
  park::releaseFromController(world(), gameObject());
  park::setTouchable(gameObject(), false);
  const engine::Vec3 at = transform().position();
  if (engine::GameObject* entry = world().find(kEntryName); park::isNear(at, entry)) {
    deliverToGate(*entry);
  } else if (at.y > park::kFloorY) {
    dropToFloor();
  } else {
    park::setTouchable(gameObject(), true);
  }
  ActionUpEvent.raise();
}

void CoinDrag::deliverToGate(engine::GameObject& entry) {
  if (auto* sprite = getComponent<engine::SpriteRenderer>()) {
    sprite->setSortingOrder(park::kInSlotOrder);
  }
  transform().setPosition(entry.transform().position());
  // Gone in a moment: no list may keep it.
  park::stopListing(gameObject());
  engine::Ref<engine::GameObject> self = &gameObject();
  engine::tween::moveY(transform(), transform().position().y + park::kSlipIn, park::kSlipInSeconds)
      .onComplete([self] {
        if (!self) return;
        engine::World& w = self->world();
        if (TicketScene* scene = park::ticketSceneIn(w)) scene->gateOpening();
        park::celebrate(w, self->transform().position());
        w.destroy(self.get());
      });
}

void CoinDrag::dropToFloor() {
  engine::Ref<engine::GameObject> self = &gameObject();
  engine::tween::moveY(transform(), park::kFloorY, park::kFloorDropSeconds)
      .setEase(engine::Ease::OutBounce)
      .onComplete([self] {
        if (!self) return;
        park::celebrate(self->world(), self->transform().position());
        park::setTouchable(*self, true);
      });
}

}  // namespace game
