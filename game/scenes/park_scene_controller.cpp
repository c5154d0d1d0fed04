/*
 * Turns the pointer's begin, moved and ended steps into either a drag of one listed object or a
 * pan of the camera. Start finds the camera and its x range, and each update then runs at most one
 * handler. Begin lifts an object, setting selectedItem and stop, or stores the two starting points
 * of a pan; moved reads selectedItem to tell which of the two it continues. Ended lets go and,
 * over an allowed area, parents the object to the nearest thing inside it.
 */
#include "game/scenes/park_scene_controller.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "game/interactables/draggable_object_data.h"
#include "game/interactables/interactable.h"
#include "game/scenes/park_drag.h"

namespace game {
namespace {

// The area itself and every active object inside it, in hierarchy order, the area first:
// points, and whatever already sits on them with all its parts.
void collectCandidates(engine::Transform& t, std::vector<engine::Transform*>& out) {
  // An inactive or dying object ends the descent, so its whole branch is left out, even children
  // that are switched on themselves. An area that is itself inactive leaves the list empty.
  engine::GameObject& go = t.gameObject();
  if (!go.activeInHierarchy() || go.isBeingDestroyed()) return;
  out.push_back(&t);
  for (engine::Transform* child : t.children()) collectCandidates(*child, out);
}

}  // namespace

void ParkSceneController::describe(engine::TypeBuilder<ParkSceneController>& t) {
  t.method("OnTouchBegin", &ParkSceneController::OnTouchBegin)
      .method("OnTouchMoved", &ParkSceneController::OnTouchMoved)
      .method("OnTouchEnded", &ParkSceneController::OnTouchEnded)
      .method("SetCameraRelatedSettings", &ParkSceneController::SetCameraRelatedSettings)
      .method("MoveTheCamera", &ParkSceneController::MoveTheCamera);
  engine::fields(t)
      .heading("Item used to Drag")
      .field("draggableObjectParent", &ParkSceneController::draggableObjectParent)
      .field("arrayOfObjectsToDrag", &ParkSceneController::arrayOfObjectsToDrag)
      .field("selectedItem", &ParkSceneController::selectedItem)
      .field("bgTransform", &ParkSceneController::bgTransform)
      .field("arrayOfCharacters", &ParkSceneController::arrayOfCharacters);
}

void ParkSceneController::start() {
  selectedItem = nullptr;
  // The camera has to be looked up before the settings are made, which do nothing without one.
  myCamera = engine::Camera::main(world());
  SetCameraRelatedSettings();
}

void ParkSceneController::update() {
  // Set again on every update, so that a change made elsewhere lasts only until the next one.
  engine::Screen::of(world()).setOrientation(engine::ScreenOrientation::LandscapeLeft);
  switch (park_drag::pointerStepThisFrame(world())) {
    case park_drag::PointerStep::Begin:
      OnTouchBegin();
      break;
    case park_drag::PointerStep::Ended:
      OnTouchEnded();
      break;
    case park_drag::PointerStep::Moved:
      OnTouchMoved();
      break;
    case park_drag::PointerStep::None:
      break;
  }
}

void ParkSceneController::SetCameraRelatedSettings() {
  if (!myCamera) return;
  park_drag::CameraRange range = park_drag::cameraRangeFor(
      world(), *myCamera, bgTransform ? &bgTransform->gameObject() : nullptr);
  minimum_CameraX = range.minimumX;
  maximum_CameraX = range.maximumX;
  // The view starts at the left end of the range.
  myCamera->transform().setPosition({minimum_CameraX, 0, park_drag::kCameraDepth});
}

void ParkSceneController::OnTouchBegin() {
  if (!myCamera) return;
  location = park_drag::pointerWorldPoint(world(), *myCamera);
  // A begin that comes while an object is carried must not pick a second one; only location is
  // refreshed.
  if (stop) return;
  engine::GameObject* picked = park_drag::firstListedAt(arrayOfObjectsToDrag, location,
                                                        [](engine::GameObject&) { return true; });
  if (!picked) {
    if (!selectedItem) {
      // Both ends of a pan are fixed here: the pointer in pixels and this object's place.
      // MoveTheCamera works from them on each move, so the pan does not add up rounding from frame
      // to frame.
      TouchStartingPosition = park_drag::pointerScreenPoint(world());
      CameraStartingPostion = transform().position();
    }
    return;
  }
  selectedItem = picked;
  engine::Transform& t = picked->transform();
  // Detached before the scale is set, so that no parent's scale multiplies the original one.
  t.setParent(nullptr);
  if (auto* data = picked->getComponent<DraggableObjectData>())
    t.setLocalScale(data->originalScale);
  previousPosition = t.position();
  stop = true;
  // The running order rises by one and is then passed by reference, so it goes on growing with
  // each pick. From the initial 10, the first picked object's own sprite gets 11.
  currentSortingOrder += 1;
  park_drag::sortAboveDragged(*picked, currentSortingOrder);
  // Keeps the object under the finger where it was grabbed instead of jumping its centre there.
  // With the object at x 3 and the pointer at 2.5 the offset is 0.5, so a pointer at 4 puts the
  // object at 4.5.
  offset = t.position() - park_drag::pointerWorldPoint(world(), *myCamera);
  if (auto* item = picked->getComponent<Interactable>()) item->OnTouchDown.raise();
}

void ParkSceneController::OnTouchMoved() {
  if (!myCamera) return;
  if (engine::GameObject* item = selectedItem.get()) {
    curScreenPoint = park_drag::pointerScreenPoint(world());
    curPosition = park_drag::pointerWorldPoint(world(), *myCamera) + offset;
    item->transform().setPosition(curPosition);
    return;
  }
  currentTouchPosition = park_drag::pointerScreenPoint(world());
  MoveTheCamera();
}

void ParkSceneController::MoveTheCamera() {
  if (!myCamera) return;
  // The view moves against the finger: begun at x 2, a finger that has travelled 1.5 to the right
  // in the scene gives 0.5, before limiting.
  float x = park_drag::pannedCameraX(*myCamera, TouchStartingPosition, currentTouchPosition,
                                     CameraStartingPostion.x, {minimum_CameraX, maximum_CameraX});
  transform().setPosition({x, 0, park_drag::kCameraDepth});
}

void ParkSceneController::OnTouchEnded() {
  engine::GameObject* object = selectedItem.get();
  if (!object) {
    // Still set, the pick's object is gone (destroyed while carried): without this every later
    // touch would be ignored for the rest of the visit.
    stop = false;
    return;
  }
  // Cleared before the listeners run and before the early returns below, so that a release over
  // nothing still frees the controller for the next touch.
  selectedItem = nullptr;
  stop = false;
  if (auto* item = object->getComponent<Interactable>()) item->OnTouchEnded.raise();
  auto* data = object->getComponent<DraggableObjectData>();
  if (!data) return;
  engine::Transform& t = object->transform();
  engine::Vec3 lift;
  if (park_drag::ArrayContainElement(arrayOfCharacters, *object)) {
    auto* own = object->getComponent<engine::SpriteRenderer>();
    // For a character 2 high the lift is 2 * 0.5 - 0.2 = 0.8, and it ends 0.8 below the target's
    // position. Without a sprite of its own the height is 0, the lift -0.2, and it ends 0.2 above.
    // Other objects keep a zero lift.
    float height = own ? own->bounds().size().y : 0;
    lift = {0, height * 0.5f - kCharacterLiftInset, 0};
  }

  engine::Collider2D* probed = park_drag::probeUnder(world(), *object);
  // The probe may have hit nothing, and probed is dereferenced further down, so allowedAreaOf has
  // to answer null for a null hit. An object refused here stays where it was dropped, without a
  // parent.
  if (!park_drag::allowedAreaOf(probed, data->arrayOfAreasWithCanCollide)) return;
  engine::logInfo("scenes", "Object is dragged inside an area");
  std::vector<engine::Transform*> candidates;
  collectCandidates(probed->transform(), candidates);
  // Only the area itself was collected, so there is nothing to snap to and the object stays put.
  if (candidates.size() < 2) return;
  engine::logInfo("scenes", "here");
  engine::Transform& target = *candidates[size_t(FindTheNearestChildPoint(t, candidates))];
  // Parent first, then scale: the original scale is meant relative to the new parent.
  t.setParent(&target);
  t.setLocalScale(data->originalScale);
  engine::tween::move(t, target.position() - lift, park_drag::kSnapSeconds);
}

int ParkSceneController::FindTheNearestChildPoint(
    engine::Transform& object, const std::vector<engine::Transform*>& candidates) const {
  // The comparison is strict, so a candidate at exactly the limit is refused and of two equally
  // near the earlier wins. Distances of 12, 4 and 4 for indexes 1 to 3 give 2.
  float best = park_drag::kNearestPointLimit;
  int index = 0;
  const engine::Vec3 from = object.position();
  // Index 0 is the area itself: the answer only when nothing inside it is near enough.
  for (size_t i = 1; i < candidates.size(); ++i) {
    float d = (candidates[i]->position() - from).length();
    if (d < best) {
      best = d;
      index = int(i);
    }
  }
  return index;
}

void ParkSceneController::PlayHitPSEffectAtLocation(engine::Vec3 /*position*/) {}

}  // namespace game
