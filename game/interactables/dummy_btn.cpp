/*
 * Empties a display slot when it is pressed, and draws what the slot shows. A press makes the
 * picture transparent, marks the slot free and moves the stored garment to the pointer.
 * Folded::release() does the reverse: it fills a free slot through show() and sets the flag and
 * the garment.
 */
#include "game/interactables/dummy_btn.h"

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace game {

void DummyBtn::describe(engine::TypeBuilder<DummyBtn>& t) {
  t.method("onMouseDown", &DummyBtn::onMouseDown);
  engine::fields(t)
      .field("IsHandling", &DummyBtn::IsHandling)
      .field("foldedObject", &DummyBtn::foldedObject);
}

// An interface image wins over a sprite renderer when the object has both; with neither, the call
// does nothing.
void DummyBtn::show(const engine::Ref<engine::Sprite>& picture, engine::Color color) {
  if (auto* image = getComponent<engine::Image>()) {
    image->sprite = picture;
    image->color = color;
  } else if (auto* sprite = getComponent<engine::SpriteRenderer>()) {
    sprite->setSprite(picture);
    sprite->setColor(color);
  }
}

void DummyBtn::setColor(engine::Color color) {
  if (auto* image = getComponent<engine::Image>()) {
    image->color = color;
  } else if (auto* sprite = getComponent<engine::SpriteRenderer>()) {
    sprite->setColor(color);
  }
}

void DummyBtn::onMouseDown() {
  if (!IsHandling) return;
  setColor({1, 1, 1, 0});
  IsHandling = false;
  engine::GameObject* garment = foldedObject.get();
  engine::Camera* camera = engine::Camera::main(world());
  if (!garment || !camera) return;
  const engine::Vec2 p = world().system<engine::Input>().pointerPosition();
  engine::Vec3 under = camera->screenToWorldPoint({p.x, p.y, 0});
  // The converted point carries a depth taken from the camera, so z is put back on the scene's
  // plane.
  under.z = 0;
  garment->transform().setPosition(under);
}

}  // namespace game
