#include "game/minigames/outline_piece_drag.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/tween/tweens.h"

namespace game {

void OutlinePieceDrag::release() {
  engine::GameObject* shadow = outline();
  if (!shadow) return;
  const engine::Vec3 target = shadow->transform().position();
  if (onTarget(transform().position(), target)) {
    // Nothing of it can be picked again: the drag and the collider go at the end of the frame.
    if (auto* box = getComponent<engine::BoxCollider2D>()) world().destroy(box);
    world().destroy(this);
    engine::tween::move(transform(), target, kLockSeconds);
    setOwnOrder(kLockedOrder);
    lockedIn();
  } else {
    returnToStart(kReturnedOrder);
  }
  ActionUpEvent.raise();
}

}  // namespace game
