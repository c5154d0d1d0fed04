#include "game/minigames/drag.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

void setOrder(engine::Transform& part, int order) {
  if (auto* sprite = part.gameObject().getComponent<engine::SpriteRenderer>())
    sprite->setSortingOrder(order);
}

}  // namespace

void Drag::sortWhileHeld() {
  setOwnOrder(kHeldOrder);
  const size_t children = std::min<size_t>(transform().childCount(), kSortedChildren);
  for (size_t i = 0; i < children; ++i) {
    engine::Transform* child = transform().child(i);
    if (child->childCount() == 0) continue;
    engine::Transform* group = child->child(0);
    // Only the parts there are: a group of one part sorts that part alone, and a group of two
    // or three does not reach for a fourth.
    const size_t parts = group->childCount() > 1 ? std::size(kHeldPartOrders) : 1;
    for (size_t k = 0; k < parts && k < group->childCount(); ++k)
      setOrder(*group->child(k), kHeldPartOrders[k]);
  }
}

void Drag::release() {
  returnToStart(kReturnedOrder);
  ActionUpEvent.raise();
}

}  // namespace game
