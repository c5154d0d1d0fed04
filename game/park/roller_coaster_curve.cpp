/*
 * Runs the coaster's departure from a single tap. update polls the start button and, in the frame
 * it is tapped, sets the camera, sound and train going and shuts the back button, the seats and
 * the start button. Nothing here opens them again: that falls to whoever ends the ride, with
 * setTrainSeatsOpen there to free the seats.
 */
#include "game/park/roller_coaster_curve.h"

#include "engine/anim/animator.h"
#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/scene/event_journal.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "game/input/camera_controller.h"
#include "game/park/ride_controls.h"

namespace game {

void rollerCoasterCurve::describe(engine::TypeBuilder<rollerCoasterCurve>& t) {
  t.method("backfun", &rollerCoasterCurve::backfun);
  engine::fields(t)
      .field("backbtn", &rollerCoasterCurve::backbtn)
      .field("btn", &rollerCoasterCurve::btn)
      .field("seats", &rollerCoasterCurve::seats)
      .field("CharacterBar", &rollerCoasterCurve::CharacterBar)
      .field("green", &rollerCoasterCurve::green)
      .field("red", &rollerCoasterCurve::red);
}

void rollerCoasterCurve::start() {
  myCamera = engine::Camera::main(world());
  if (myCamera) myCamera->setAspect(kCameraAspect);
}

void rollerCoasterCurve::backfun() {
  world().system<engine::SceneManager>().loadScene(kBackScene);
}

void rollerCoasterCurve::update() {
  if (!rides::tapped(world(), btn.get())) return;
  if (myCamera) {
    engine::tween::moveX(myCamera->transform(), kCameraEndX, kCameraFollowSeconds)
        .onComplete([camera = myCamera] {
          // The callback holds its own Ref and tests it, since the camera may be gone when the 11
          // seconds are up.
          if (camera) camera->transform().setPosition({0, 0, CameraController::kCameraDepth});
        });
  }
  rides::playRideSound(world(), kSoundObject);
  rides::setBackLocked(backbtn.get(), true);
  if (seats) rides::setTrainSeatsOpen(*seats, false);
  if (auto* animator = seats ? seats->getComponent<engine::Animator>() : nullptr) {
    animator->setEnabled(true);
  }
  // tapped() finds nothing in a switched-off box, so a second tap cannot start the ride again
  // under way.
  rides::setTappable(btn.get(), false);
  rides::closeBar(CharacterBar.get());
  rides::showOnButton(btn.get(), red);
  engine::EventJournal::note(world(), &gameObject(), "coaster started");
}

// Looks exactly two levels down, at the children of each car; a polygon directly below the train
// is left alone.
void rides::setTrainSeatsOpen(engine::GameObject& train, bool open) {
  for (engine::Transform* car : train.transform().children()) {
    for (engine::Transform* area : car->children()) {
      if (area->gameObject().getComponent<engine::PolygonCollider2D>()) {
        setSeatAreaOpen(area->gameObject(), open);
      }
    }
  }
}

}  // namespace game
