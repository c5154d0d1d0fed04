#include "game/interactables/locker_object.h"

#include <algorithm>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/input/camera_controller.h"
#include "game/input/main_script.h"
#include "game/interactables/interactable.h"
#include "game/interactables/placing_object_data.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

// A box that contains no point: the tap area of a picture that is missing.
constexpr engine::Bounds kNowhere{{0, 0, 0}, {-1, -1, -1}};

Interactable* interactableOf(const engine::Transform& t) {
  return t.gameObject().getComponent<Interactable>();
}

}  // namespace

void LockerObject::describe(engine::TypeBuilder<LockerObject>& t) {
  t.method("OpenTheLocker", &LockerObject::OpenTheLocker)
      .method("CloseTheLocker", &LockerObject::CloseTheLocker)
      .method("LockObjects", &LockerObject::LockObjects);
  engine::fields(t)
      .field("currentState", &LockerObject::currentState, {.hidden = true})
      .field("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration)
      .field("isToHideAlsoWhenClosed", &LockerObject::isToHideAlsoWhenClosed)
      .field("isWorkingIndependently", &LockerObject::isWorkingIndependently)
      .space()
      .field("isAngleBased", &LockerObject::isAngleBased)
      .heading("Angle Based")
      .field("rotationAngleY", &LockerObject::rotationAngleY, {.min = -360, .max = 360})
      .heading("Object Turn Based")
      .field("OpenStateImage", &LockerObject::OpenStateImage)
      .field("CloseStateImage", &LockerObject::CloseStateImage)
      .field("isColliderBased", &LockerObject::isColliderBased)
      .heading("For Sounds")
      .field("openingSound", &LockerObject::openingSound)
      .field("closingSound", &LockerObject::closingSound);
}

void LockerObject::onEnable() {
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.add(this, &LockerObject::OnTouchBegin);
  MainScript::OnMouseEnded.add(this, &LockerObject::OnTouchEnded);
  listening_ = true;
}

void LockerObject::onDisable() {
  if (!listening_) return;
  MainScript::OnMouseDown.remove(this, &LockerObject::OnTouchBegin);
  MainScript::OnMouseEnded.remove(this, &LockerObject::OnTouchEnded);
  listening_ = false;
}

void LockerObject::start() {
  defaultRotationY = transform().eulerAngles().y;
  LockObjects();
  if (!isAngleBased) {
    // Both pictures are meant to be showing now, before the first closing hides one of them.
    openStateBound = tapAreaOf(OpenStateImage.get());
    closeStateBound = tapAreaOf(CloseStateImage.get());
  }
  currentState = lockerState::close;
  CloseTheLocker();
}

void LockerObject::lateUpdate() {
  if (currentState != lockerState::close) return;
  // A reset sends an object back to where it started, drag flag and all (the toy box does it to
  // whatever goes in): an object that started in here would come back draggable into a shut
  // locker, and could be pulled out through its door.
  for (Interactable* item : contents()) item->isAllowToDrag = false;
}

engine::Bounds LockerObject::tapAreaOf(const engine::GameObject* picture) const {
  if (picture) {
    if (isColliderBased) {
      if (auto* collider = picture->getComponent<engine::Collider2D>()) return collider->bounds();
    } else if (auto* sprite = picture->getComponent<engine::SpriteRenderer>()) {
      return sprite->bounds();
    }
  }
  engine::logWarning("interactables", "LockerObject \"" + gameObject().name() + "\" has no " +
                                          (isColliderBased ? "collider" : "sprite") +
                                          " on one of its pictures; taps there do nothing");
  return kNowhere;
}

void LockerObject::CurrentState(lockerState value) {
  currentState = value;
  if (value == lockerState::close) {
    CloseTheLocker();
  } else {
    OpenTheLocker();
  }
}

void LockerObject::OpenTheLocker() {
  SoundManager::PlayEffectIfAny(openingSound);
  if (!isAngleBased) {
    if (CloseStateImage) CloseStateImage->setActive(false);
    if (OpenStateImage) OpenStateImage->setActive(true);
    UnlockObjects();
    return;
  }
  // The contents stay locked until the door is fully open.
  swingTo(rotationAngleY, true);
}

void LockerObject::CloseTheLocker() {
  SoundManager::PlayEffectIfAny(closingSound);
  // At once, before any swing: a closing door already shuts its contents away.
  LockObjects();
  if (!isAngleBased) {
    if (OpenStateImage) OpenStateImage->setActive(false);
    if (CloseStateImage) CloseStateImage->setActive(true);
    return;
  }
  swingTo(defaultRotationY, false);
}

void LockerObject::swingTo(float angleY, bool unlockWhenDone) {
  swing_.kill();
  const engine::Vec3 e = transform().eulerAngles();
  swing_ = engine::tween::localRotate(transform(), {e.x, angleY, e.z}, kSwingSeconds)
               .onComplete([self = engine::Ref<LockerObject>(this), unlockWhenDone] {
                 if (!self) return;
                 if (unlockWhenDone) self->UnlockObjects();
                 self->stop = false;
               });
}

void LockerObject::LockObjects() {
  setContentsDraggable(false);
  setAreasOpen(false);
}

void LockerObject::UnlockObjectsIfOpen() {
  if (currentState != lockerState::open || swing_.isActive()) return;
  UnlockObjects();
}

void LockerObject::UnlockObjects() {
  setContentsDraggable(true);
  setAreasOpen(true);
}

std::vector<Interactable*> LockerObject::contents() const {
  std::vector<Interactable*> out;
  auto take = [&out](const engine::Transform& t) {
    if (Interactable* item = interactableOf(t)) out.push_back(item);
  };
  for (const engine::Ref<engine::Collider2D>& collider : arrayOfAreaUnderConsidration) {
    if (!collider) continue;
    const engine::Transform& area = collider->transform();
    auto* data = collider->gameObject().getComponent<PlacingObjectData>();
    if (data && !data->arrayOfPoints.empty()) {
      const size_t n = std::min(data->arrayOfPoints.size(), area.childCount());
      for (size_t k = 0; k < n; ++k) {
        const engine::Transform* point = area.child(k);
        if (point->childCount() > 0) take(*point->child(0));
      }
    } else {
      // Whatever else hangs under a pointless area (a label, a shelf's own picture) is not
      // something placed there, and is left alone.
      for (const engine::Transform* child : area.children()) take(*child);
    }
  }
  return out;
}

void LockerObject::setContentsDraggable(bool draggable) {
  for (Interactable* item : contents()) item->isAllowToDrag = draggable;
}

void LockerObject::setAreasOpen(bool open) {
  for (const engine::Ref<engine::Collider2D>& collider : arrayOfAreaUnderConsidration) {
    if (!collider) continue;
    collider->setEnabled(open);
    if (isToHideAlsoWhenClosed) collider->gameObject().setActive(open);
  }
}

void LockerObject::OnTouchBegin(engine::Vec3 screenPosition) {
  if (isAngleBased) {
    // No position test: every touch that begins anywhere in the scene toggles a swinging
    // locker that listens on its own, and holds the pan.
    CameraController::stop = true;
    if (stop) return;
    stop = true;
    CurrentState(currentState == lockerState::close ? lockerState::open : lockerState::close);
    return;
  }
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return;
  engine::Vec3 at = camera->screenToWorldPoint(screenPosition);
  at.z = 0;
  if (currentState == lockerState::open && openStateBound.contains(at)) {
    CameraController::stop = true;
    CurrentState(lockerState::close);
  } else if (currentState == lockerState::close && closeStateBound.contains(at)) {
    CameraController::stop = true;
    CurrentState(lockerState::open);
  }
}

void LockerObject::OnTouchEnded() {
  CameraController::stop = false;
}

}  // namespace game
