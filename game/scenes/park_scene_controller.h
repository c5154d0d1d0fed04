#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// The light scene controller of a scene where things are only arranged (the shop front's window
// display): it picks, drags and pans like the park's controller, and snaps a released object
// onto the nearest thing inside the area under it (a point, or something already placed there).
// Nothing is remembered, nothing falls, there is no panel and no sound.
class ParkSceneController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ParkSceneController";
  static void describe(engine::TypeBuilder<ParkSceneController>& t);

  // Characters land this much lower than half their height below the point.
  static constexpr float kCharacterLiftInset = 0.2f;

  engine::Ref<engine::Transform> draggableObjectParent;
  std::vector<engine::Ref<engine::SpriteRenderer>> arrayOfObjectsToDrag;
  engine::Ref<engine::GameObject> selectedItem;
  engine::Ref<engine::Transform> bgTransform;
  std::vector<engine::Ref<engine::Transform>> arrayOfCharacters;

  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();
  void SetCameraRelatedSettings();
  void MoveTheCamera();
  // The nearest candidate from index 1 on that is closer than the limit; 0 when none is.
  int FindTheNearestChildPoint(engine::Transform& object,
                               const std::vector<engine::Transform*>& candidates) const;
  // Kept for the scenes that bind it; it plays nothing.
  void PlayHitPSEffectAtLocation(engine::Vec3 position);

  // The camera's x range, known once the controller has started; whether it holds a drag.
  float minimumCameraX() const { return minimum_CameraX; }
  float maximumCameraX() const { return maximum_CameraX; }
  bool started() const { return myCamera.get() != nullptr; }
  bool holdsADrag() const { return stop; }

 protected:
  void start() override;
  void update() override;

 private:
  engine::Vec3 TouchStartingPosition;
  engine::Vec3 currentTouchPosition;
  engine::Vec3 CameraStartingPostion;
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  engine::Ref<engine::Camera> myCamera;
  engine::Vec3 location;
  bool stop = false;
  engine::Vec3 previousPosition;
  int currentSortingOrder = 10;
  engine::Vec3 offset;
  engine::Vec3 curScreenPoint;
  engine::Vec3 curPosition;
};

}  // namespace game
