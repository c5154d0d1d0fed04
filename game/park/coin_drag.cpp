/*
 * Moves a coin under the finger and picks one of two endings on release: into the entry or down to
 * the floor. Both endings celebrate from a callback, at the place the coin has reached by then.
 */
#include "game/park/coin_drag.h"

#include "engine/core/world.h"
#include "game/park/park_feedback.h"
#include "game/park/park_lists.h"
#include "game/park/self_drag.h"

namespace game {

void CoinDrag::describe(engine::TypeBuilder<CoinDrag>&) {}

void CoinDrag::onPointerDown() {
  // Measured at depth 0, the same depth dragging uses, so the coin does not jump when first moved.
  offset = transform().position() - park::pointerAtDepth(world(), 0);
  park::playButtonClick();
  ActionDownEvent.raise();
}

void CoinDrag::onPointerDrag() {
  park::followFinger(gameObject(), screenPoint.z, offset);
  ActionMoveEvent.raise();
}

void CoinDrag::onPointerUp() {
  park::beginLetGo(gameObject());
  const engine::Vec3 at = transform().position();
  // A missing entry is left to isNear, and the coin falls if that says no.
  if (engine::GameObject* entry = world().find(kEntryName); park::isNear(at, entry)) {
    // Gone in a moment: no list may keep it.
    park::stopListing(gameObject());
    park::slipIntoGate(gameObject(), *entry, [](engine::GameObject& coin) {
      park::celebrate(coin.world(), coin.transform().position());
    });
  } else {
    park::letFall(gameObject(), [](engine::GameObject& coin) {
      park::celebrate(coin.world(), coin.transform().position());
    });
  }
  ActionUpEvent.raise();
}

}  // namespace game
