/*
 * Turns taps into an opening or closing entrance. update sends each tap either to tapGate, which
 * swaps the two gate pictures at once, or, when it hits the door itself, to slide by way of
 * OpeningGate or ClosingGate. In door mode the collider doubles as a lock: update switches it off
 * before the slide, and the slide's end switches it on again and records the new state in
 * isOpened.
 */
#include "game/park/shop_door.h"

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "game/park/park_signs.h"

namespace game {

void ShopDoor::describe(engine::TypeBuilder<ShopDoor>& t) {
  t.method("OpeningGate", &ShopDoor::OpeningGate);
  t.method("ClosingGate", &ShopDoor::ClosingGate);
  t.method("NextBtn", &ShopDoor::NextBtn);
  t.method("ParkScene", &ShopDoor::ParkScene);
  engine::fields(t)
      .field("doorRight", &ShopDoor::doorRight)
      .field("doorLeft", &ShopDoor::doorLeft)
      .field("doorRightMovement", &ShopDoor::doorRightMovement)
      .field("doorLeftMovement", &ShopDoor::doorLeftMovement)
      .field("nextButton", &ShopDoor::nextButton)
      .field("isSpriteBased", &ShopDoor::isSpriteBased)
      .field("OpenGate", &ShopDoor::OpenGate)
      .field("CloseGate", &ShopDoor::CloseGate)
      .field("Lights", &ShopDoor::Lights);
}

void ShopDoor::start() {
  boxCollider = getComponent<engine::BoxCollider2D>();
}

void ShopDoor::update() {
  const std::optional<engine::Vec3> p = park::tapPoint(world());
  if (!p) return;
  if (isSpriteBased) {
    tapGate(*p);
    return;
  }
  // Door mode needs the collider found in start; without it taps do nothing.
  if (!park::hit(&gameObject(), *p) || !boxCollider) return;
  boxCollider->setEnabled(false);
  if (isOpened) {
    ClosingGate();
  } else {
    OpeningGate();
  }
}

void ShopDoor::tapGate(const engine::Vec3& point) {
  const auto growNext = [&](float scale) {
    if (nextButton) engine::tween::scale(nextButton->transform(), {scale, scale, 1}, kSlideSeconds);
  };
  // At most one branch runs for each tap. Were the second test made on its own, the shut gate just
  // shown could catch the same tap and undo the swap.
  if (park::hit(OpenGate.get(), point)) {
    if (CloseGate) CloseGate->setActive(true);
    OpenGate->setActive(false);
    if (Lights) Lights->setEnabled(false);
    growNext(0);
  } else if (park::hit(CloseGate.get(), point)) {
    if (OpenGate) OpenGate->setActive(true);
    CloseGate->setActive(false);
    if (Lights) Lights->setEnabled(true);
    growNext(1);
  }
}

void ShopDoor::OpeningGate() {
  slide(+1, 1, true);
}

void ShopDoor::ClosingGate() {
  slide(-1, 0, false);
}

// Targets are reckoned from where the leaves stand now, so a slide should start only when they are
// still. With doorLeftMovement 2, a left leaf at x -1 opens to -3, and closing brings it back to
// -1.
void ShopDoor::slide(float direction, float scale, bool openWhenDone) {
  if (doorLeft) {
    engine::tween::moveX(*doorLeft, doorLeft->position().x - direction * doorLeftMovement,
                         kSlideSeconds);
  }
  if (doorRight) {
    engine::tween::moveX(*doorRight, doorRight->position().x + direction * doorRightMovement,
                         kSlideSeconds);
  }
  // Tests the Ref before touching any member, as the door may be gone by the time the tween ends.
  const auto done = [this, openWhenDone, self = engine::Ref<ShopDoor>(this)] {
    if (!self) return;
    isOpened = openWhenDone;
    if (boxCollider) boxCollider->setEnabled(true);
  };
  if (!nextButton) {
    // Nothing to grow: the doors still open and take taps again, rather than staying locked.
    done();
    return;
  }
  // The lock is lifted by the button's tween, not the leaves'; this works because they all share
  // kSlideSeconds.
  engine::tween::scale(nextButton->transform(), {scale, scale, 1}, kSlideSeconds).onComplete(done);
}

void ShopDoor::NextBtn() {
  // The scene is asked for by build index, so the constant has to keep step with the order of the
  // scene list.
  world().system<engine::SceneManager>().loadScene(kShopBuildIndex);
}

void ShopDoor::ParkScene() {
  world().system<engine::SceneManager>().loadScene(kParkBuildIndex);
}

}  // namespace game
