/*
 * Drops a garment on the shirts or free display slots it overlaps when the finger lifts. On a
 * press update() notes whether the touch began on the garment's sprite; release() acts on that
 * note, then clears it. A slot keeps a reference to the garment, and a press on the slot later
 * brings it back; a shirt only trades pictures.
 */
#include "game/interactables/folded.h"

#include <utility>

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/interactables/cloth_changing.h"
#include "game/interactables/dummy_btn.h"

namespace game {

void Folded::describe(engine::TypeBuilder<Folded>& t) {
  engine::fields(t)
      .field("Foolded", &Folded::Foolded)
      .field("Open", &Folded::Open)
      .space()
      .field("obejctCanWear", &Folded::obejctCanWear);
}

void Folded::start() {
  myCamera = engine::Camera::main(world());
}

void Folded::update() {
  auto& input = world().system<engine::Input>();
  // The lift is handled before the press, so when both fall in one frame the release ends the
  // earlier touch and the press then sets checkIn for the new one.
  if (input.pointerUp()) release();
  if (input.pointerDown() && myCamera) {
    auto* sprite = getComponent<engine::SpriteRenderer>();
    const engine::Vec2 p = input.pointerPosition();
    engine::Vec3 at = myCamera->screenToWorldPoint({p.x, p.y, 0});
    at.z = 0;
    checkIn = sprite && sprite->bounds().contains(at);
  }
}

void Folded::release() {
  if (!checkIn) return;
  auto* sprite = getComponent<engine::SpriteRenderer>();
  // Each wearable is tested where the garment is by then: once hung it has moved away.
  for (const auto& wearableRef : obejctCanWear) {
    engine::GameObject* wearable = wearableRef.get();
    if (!sprite || !wearable || !wearable->activeInHierarchy()) continue;
    auto* collider = wearable->getComponent<engine::Collider2D>();
    if (!collider || !sprite->bounds().intersects(collider->bounds())) continue;
    if (wearable->compareTag(DummyBtn::kTag)) {
      auto* slot = wearable->getComponent<DummyBtn>();
      // An occupied slot is passed over, so the garment already recorded in it is not replaced.
      if (!slot || slot->IsHandling) continue;
      slot->show(Open, {1, 1, 1, 1});
      transform().setPosition(kHungPosition);
      slot->IsHandling = true;
      slot->foldedObject = &gameObject();
    } else if (wearable->compareTag(kShirtTag)) {
      auto* shirt = wearable->getComponent<ClothChanging>();
      if (!shirt) continue;
      // Both pictures change hands, so each pair stays matched: the shirt then shows its new open
      // picture and this garment its new folded one.
      std::swap(Foolded, shirt->Foolded);
      std::swap(Open, shirt->Open);
      if (auto* shirtSprite = wearable->getComponent<engine::SpriteRenderer>()) {
        shirtSprite->setSprite(shirt->Open);
      }
      sprite->setSprite(Foolded);
    }
  }
  checkIn = false;
}

}  // namespace game
