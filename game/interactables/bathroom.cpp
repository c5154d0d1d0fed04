#include "game/interactables/bathroom.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/tap_target.h"
#include "engine/render/camera.h"
#include "engine/scene/event_journal.h"
#include "game/input/camera_controller.h"
#include "game/input/widget_check.h"

namespace game {

void Bathroom::describe(engine::TypeBuilder<Bathroom>& t) {
  t.requireComponent<engine::BoxCollider2D>();
  engine::fields(t).field("otherDoor", &Bathroom::otherDoor);
}

void Bathroom::onEnable() {
  shownInInputFrame_ = world().system<engine::Input>().frame();
}

void Bathroom::start() {
  door = getComponent<engine::BoxCollider2D>();
}

void Bathroom::update() {
  auto& input = world().system<engine::Input>();
  if (!input.pointerDown()) return;
  // The two doors stand on the same spot: the one just switched on by this very tap would
  // otherwise take it too and switch straight back.
  if (input.frame() == shownInInputFrame_) return;
  // A tap on a button or on the curtain in front of the door is not for the door.
  if (touchBelongsToUi(world())) return;
  engine::Camera* camera = engine::Camera::main(world());
  engine::BoxCollider2D* collider = door.get();
  if (!camera || !collider) return;
  const engine::Vec2 p = input.pointerPosition();
  engine::Vec3 at = camera->screenToWorldPoint({p.x, p.y, 0});
  at.z = 0;
  if (!engine::colliderContainsPoint(*collider, at)) return;

  engine::EventJournal::note(world(), this, "SwapTheDoors");
  CameraController::stop = true;  // freed by the item mover when the touch ends
  playSoundOf(gameObject().name() == kOpenDoorName ? kClosingSoundObject : kOpeningSoundObject);
  gameObject().setActive(false);
  if (engine::GameObject* other = otherDoor.get()) other->setActive(true);
}

void Bathroom::playSoundOf(std::string_view soundObject) {
  engine::GameObject* holder = world().find(soundObject);
  auto* source = holder ? holder->getComponent<engine::AudioSource>() : nullptr;
  if (!source) {
    engine::logWarning("interactables", "Bathroom \"" + gameObject().name() + "\" finds no \"" +
                                            std::string(soundObject) + "\" with an audio source");
    return;
  }
  source->play();
}

}  // namespace game
