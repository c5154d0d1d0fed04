#include "game/park/seat_belt.h"

#include "engine/core/field.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void SeatBelt::describe(engine::TypeBuilder<SeatBelt>& t) {
  engine::fields(t).field("belt", &SeatBelt::belt);
}

void SeatBelt::update() {
  if (!belt) return;
  const bool taken = transform().childCount() > 0;
  // Turned over about the horizontal axis, the bar stands up above the empty seat.
  belt->transform().setLocalEulerAngles(taken ? engine::Vec3{0, 0, 0} : engine::Vec3{180, 0, 0});
  if (auto* sprite = belt->getComponent<engine::SpriteRenderer>()) {
    sprite->setSortingOrder(taken ? kClosedOrder : kOpenOrder);
  }
}

}  // namespace game
