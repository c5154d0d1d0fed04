#include "game/interactables/door_scripts.h"

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "game/input/camera_controller.h"
#include "game/input/main_script.h"
#include "game/interactables/scene_exit.h"
#include "game/shell/sound_manager.h"
#include "game/shell/splash_controller.h"

namespace game {
namespace {

// The point lies on the object's picture (its sprite's world bounds, edges included).
bool onPicture(const engine::GameObject* picture, const engine::Vec3& point) {
  if (!picture) return false;
  const auto* sprite = picture->getComponent<engine::SpriteRenderer>();
  return sprite && sprite->bounds().contains(point);
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

void DoorScripts::describe(engine::TypeBuilder<DoorScripts>& t) {
  t.method("LoadNextScene", &DoorScripts::LoadNextScene);
  engine::fields(t)
      .field("openDoor", &DoorScripts::openDoor)
      .field("closeDoor", &DoorScripts::closeDoor)
      .heading("For loading Next Scene")
      .field("nextButton", &DoorScripts::nextButton)
      .field("nextSceneName", &DoorScripts::nextSceneName)
      .heading("For Sounds")
      .field("openingSound", &DoorScripts::openingSound)
      .field("closingSound", &DoorScripts::closingSound)
      .field("stop", &DoorScripts::stop, {.hidden = true});
}

void DoorScripts::onEnable() {
  MainScript::OnMouseDown.add(this, &DoorScripts::OnTouchBegin);
}

void DoorScripts::onDisable() {
  MainScript::OnMouseDown.remove(this, &DoorScripts::OnTouchBegin);
}

void DoorScripts::start() {
  if (engine::Button* button = nextButton.get()) {
    button->onClick.add(this, &DoorScripts::LoadNextScene);
  }
  CloseTheDoor();
}

bool DoorScripts::isOpen() const {
  const engine::GameObject* closed = closeDoor.get();
  return closed && !closed->activeSelf();
}

void DoorScripts::OnTouchBegin(engine::Vec3 mousePosition) {
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return;
  engine::Vec3 at = camera->screenToWorldPoint(mousePosition);
  at.z = 0;
  const engine::GameObject* closed = closeDoor.get();
  if (!closed) return;
  if (closed->activeSelf() && onPicture(closed, at)) {
    // The door takes this touch: the room must not slide under the finger. The item mover
    // frees the pan again once the touch ends.
    CameraController::stop = true;
    engine::EventJournal::note(world(), this, "OpenTheDoor");
    OpenTheDoor();
  } else if (!closed->activeSelf() && onPicture(openDoor.get(), at)) {
    CameraController::stop = true;
    engine::EventJournal::note(world(), this, "CloseTheDoor");
    CloseTheDoor();
  }
}

void DoorScripts::CloseTheDoor() {
  SoundManager::PlayEffectIfAny(closingSound);
  setActive(closeDoor, true);
  setActive(openDoor, false);
  if (engine::Button* button = nextButton.get()) button->gameObject().setActive(false);
}

void DoorScripts::OpenTheDoor() {
  SoundManager::PlayEffectIfAny(openingSound);
  setActive(closeDoor, false);
  setActive(openDoor, true);
  if (engine::Button* button = nextButton.get()) button->gameObject().setActive(true);
}

void DoorScripts::LoadNextScene() {
  if (stop) return;
  engine::EventJournal::note(world(), this, "LoadNextScene");
  stop = true;
  ++exitsBegun_;
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(sounds->buttonClick);
  scene_exit::saveTheScene(*this);
  if (SplashController* splash = SplashController::instance.get()) splash->CloseSplash();
  leavingRoutine_ = startRoutine(LoadAfterTheCurtain());
}

engine::Routine DoorScripts::LoadAfterTheCurtain() {
  co_await engine::waitSeconds(kLoadDelaySeconds);
  loading_ = scene_exit::loadInTheBackground(world(), nextSceneName);
  // Once the next scene is in, this door is gone with its scene and goes no further.
  while (!loading_->isDone()) co_await engine::nextFrame();
  if (loading_->succeeded()) co_return;
  // The way out led nowhere (the scene manager has said why): the child is still here, so
  // the curtain opens again and the door works as before.
  loading_.reset();
  ++exitsFailed_;
  stop = false;
  scene_exit::stayInTheScene(world());
  if (SplashController* splash = SplashController::instance.get()) splash->OpenSplash();
}

bool DoorScripts::exitUnderWay() const {
  return stop &&
         (world().scheduler().isRunning(leavingRoutine_) || (loading_ && !loading_->isDone()));
}

}  // namespace game
