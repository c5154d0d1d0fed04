#include "game/interactables/object_generator.h"

#include <string>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/interactables/interactable.h"
#include "game/shell/sound_manager.h"

namespace game {

void ObjectGenerator::describe(engine::TypeBuilder<ObjectGenerator>& t) {
  t.requireComponent<engine::PolygonCollider2D>().method("OnTapDown", &ObjectGenerator::OnTapDown);
  engine::fields(t)
      .heading("For Objects Holding")
      .field("arrayOfObjectsHolding", &ObjectGenerator::arrayOfObjectsHolding)
      .field("isObjectToHideAutoAtStart", &ObjectGenerator::isObjectToHideAutoAtStart)
      .field("currentIndexToActive", &ObjectGenerator::currentIndexToActive, {.hidden = true})
      .heading("For Generation")
      .field("instantiationPoint", &ObjectGenerator::instantiationPoint)
      .space()
      .field("isGenerateInfinite", &ObjectGenerator::isGenerateInfinite)
      .field("isObjectPickWhenClick", &ObjectGenerator::isObjectPickWhenClick)
      .heading("For Sounds")
      .field("tappingSound", &ObjectGenerator::tappingSound);
}

void ObjectGenerator::start() {
  // Pool objects are not draggable until they are handed out.
  for (const engine::Ref<engine::GameObject>& object : arrayOfObjectsHolding) {
    if (!object) continue;
    if (auto* item = object->getComponent<Interactable>()) item->isAllowToDrag = false;
    if (isObjectToHideAutoAtStart) object->setActive(false);
  }
  if (!instantiationPoint) {
    engine::logWarning("interactables", "ObjectGenerator \"" + gameObject().name() +
                                            "\" has no outlet; it hands out at its own position");
  }
}

void ObjectGenerator::OnTapDown() {
  CameraController::stop = true;
  if (ItemMover::selectedItem) return;  // a drag is in progress
  SoundManager::PlayEffectIfAny(tappingSound);
  const int size = int(arrayOfObjectsHolding.size());
  // An empty pool is a used-up one: the generator only has its spare children to give.
  if (size > 0 && (currentIndexToActive < size || isGenerateInfinite)) {
    // Below zero only a damaged saved file could put it; the pool starts again.
    if (currentIndexToActive < 0 || currentIndexToActive >= size) currentIndexToActive = 0;
    handOutPoolObject(currentIndexToActive);
    ++currentIndexToActive;
  } else {
    handOutSpareChild();
  }
}

void ObjectGenerator::handOutPoolObject(int i) {
  engine::GameObject* object = arrayOfObjectsHolding[size_t(i)].get();
  if (!object) {
    engine::logWarning("interactables", "ObjectGenerator \"" + gameObject().name() +
                                            "\" has lost pool object " + std::to_string(i) +
                                            "; that tap hands out nothing");
    return;
  }
  Interactable* item = takeOut(*object);
  if (isObjectPickWhenClick && item) {
    putUnderFinger(*object, *item);
  } else {
    dropAtOutlet(*object, item);
  }
}

void ObjectGenerator::handOutSpareChild() {
  // Child 0 is part of the generator itself (its front, its lid); the others are spares.
  if (transform().childCount() < 2) return;
  engine::GameObject& child = transform().child(1)->gameObject();
  dropAtOutlet(child, takeOut(child));
}

Interactable* ObjectGenerator::takeOut(engine::GameObject& object) {
  engine::Transform& t = object.transform();
  // A pool object taken back while still gliding to where it was put must not be pulled there.
  engine::tween::kill(t);
  t.setParent(nullptr);
  object.setActive(true);
  auto* item = object.getComponent<Interactable>();
  if (item) {
    item->isAllowToDrag = true;
  } else {
    engine::logWarning("interactables",
                       "ObjectGenerator \"" + gameObject().name() + "\" handed out \"" +
                           object.name() + "\", which is not interactable; it stays at the outlet");
  }
  return item;
}

engine::Vec3 ObjectGenerator::outlet() const {
  return instantiationPoint ? instantiationPoint->position() : transform().position();
}

void ObjectGenerator::dropAtOutlet(engine::GameObject& object, Interactable* item) {
  object.transform().setPosition(outlet());
  if (item) item->InteractedWith();
}

void ObjectGenerator::putUnderFinger(engine::GameObject& object, Interactable& item) {
  engine::Camera* camera = engine::Camera::main(world());
  ItemMover* mover = ItemMover::instance.get();
  if (!camera || !mover) {
    dropAtOutlet(object, &item);
    return;
  }
  const engine::Vec2 px = world().system<engine::Input>().pointerPosition();
  const engine::Vec3 screen{px.x, px.y, 0};
  engine::Vec3 at = camera->screenToWorldPoint(screen);
  at.z = 0;
  object.transform().setPosition(at);
  mover->OnTouchBegin(screen);
  if (ItemMover::selectedItem.get() != &object) {
    // The mover was still finishing the last drop, or picked something lying on top: rather
    // than hang in the air under the finger, the object lands from where it appeared.
    item.InteractedWith();
  }
}

void ObjectGenerator::onPointerUp() {
  CameraController::stop = false;
}

}  // namespace game
