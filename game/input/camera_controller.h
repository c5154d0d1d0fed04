#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"

namespace game {

// Slides a scene wider than the screen sideways when the child drags on the background.
// `stop` holds the pan still while some other component handles its own touch.
class CameraController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CameraController";
  static void describe(engine::TypeBuilder<CameraController>& t);

  // The camera stands this far in front of the scene, which lies at depth 0.
  static constexpr float kCameraDepth = -10;

  static inline engine::Ref<CameraController> instance;
  engine::Ref<engine::Camera> myCamera;
  static inline bool stop = false;
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  engine::Vec3 TouchStartingPosition;
  engine::Vec3 currentTouchPosition;
  engine::Vec3 CameraStartingPostion;
  engine::Ref<engine::GameObject> bgTransform;
  bool onTouchMove = false;

  void OnTouchBegin(engine::Vec3 mousePosition);
  void OnTouchMoved();
  void OnTouchEnded() { onTouchMove = false; }
  void SetCameraRelatedSettings();

 protected:
  void awake() override;
  void onDestroy() override;
  void start() override;
  void update() override;

 private:
  engine::Vec3 pointerPosition() const;
};

}  // namespace game
