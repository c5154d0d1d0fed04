#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"

namespace game {

// The maze: a hint shows for three seconds, then the ball, once touched, follows the finger
// through the physics engine, whose walls keep it in the corridors however fast the finger
// goes. Once the ball has been touched, every later hold anywhere pulls it towards the finger.
class MazeGame1 : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MazeGame1";
  static void describe(engine::TypeBuilder<MazeGame1>& t);

  // How long the hint stays up; the pointer is ignored meanwhile.
  static constexpr float kPopupSeconds = 3;

  // The ball: a 2D circle collider and a 2D rigid body.
  engine::Ref<engine::GameObject> objectDragged;
  engine::Ref<engine::GameObject> rateus;
  engine::Ref<engine::GameObject> popup;

  // Hides the hint; from then on the pointer steers.
  void popUpFalse();

  bool ballSelected() const { return selected; }
  bool popupDone() const { return isPopupDone; }

 protected:
  void start() override;
  void update() override;

 private:
  void touchBegin();
  void touchMove();
  void takePointer();

  engine::Vec3 location;
  engine::Ref<engine::Camera> myCamera;
  bool selected = false;
  bool isPopupDone = false;
};

}  // namespace game
