#include "game/input/camera_controller.h"

#include <cmath>

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/main_script.h"
#include "game/input/widget_check.h"

namespace game {

void CameraController::describe(engine::TypeBuilder<CameraController>& t) {
  engine::fields(t)
      .field("minimum_CameraX", &CameraController::minimum_CameraX)
      .field("maximum_CameraX", &CameraController::maximum_CameraX)
      .field("onTouchMove", &CameraController::onTouchMove, {.hidden = true});
}

void CameraController::awake() {
  instance = this;
  // A new scene starts with the pan free: a touch cut short by the last scene's exit must not
  // leave it held for good.
  stop = false;
}

void CameraController::onDestroy() {
  // Nor must it stay held after its scene: the title, the selection and the park have no pan of
  // their own to free it, and a room left in the middle of a touch (the back key, a door) would
  // hand the next scenes a flag nothing there set.
  stop = false;
}

void CameraController::start() {
  myCamera = engine::Camera::main(world());
  if (MainScript::instance) bgTransform = MainScript::instance->bgTransform;
  SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
  if (!myCamera || !bgTransform) return;
  auto& screen = world().system<engine::Screen>();
  float halfView = myCamera->orthographicSize() * float(screen.width()) / float(screen.height());
  auto* sprite = bgTransform->getComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  float bgX = bgTransform->transform().position().x;
  float bgWidth = sprite->bounds().size().x;
  minimum_CameraX = bgX - bgWidth * 0.5f + halfView;
  maximum_CameraX = bgX + bgWidth * 0.5f - halfView;
}

engine::Vec3 CameraController::pointerPosition() const {
  engine::Vec2 p = world().system<engine::Input>().pointerPosition();
  return {p.x, p.y, 0};
}

void CameraController::update() {
  auto& input = world().system<engine::Input>();
  if (input.pointerDown()) {
    OnTouchBegin(pointerPosition());
  } else if (input.pointerUp()) {
    onTouchMove = false;
  } else if (onTouchMove) {
    OnTouchMoved();
  }
}

void CameraController::OnTouchBegin(engine::Vec3 /*mousePosition*/) {
  if (touchBelongsToUi(world()) || stop) return;
  TouchStartingPosition = pointerPosition();
  CameraStartingPostion = transform().position();
  onTouchMove = true;
}

void CameraController::OnTouchMoved() {
  if (stop || !myCamera) return;
  currentTouchPosition = pointerPosition();
  engine::Vec3 delta = myCamera->screenToWorldPoint(currentTouchPosition) -
                       myCamera->screenToWorldPoint(TouchStartingPosition);
  float x = CameraStartingPostion.x - delta.x;
  // A NaN would pass both comparisons and stay, and nothing could be picked up again.
  if (!std::isfinite(x)) x = std::isfinite(CameraStartingPostion.x) ? CameraStartingPostion.x : 0;
  if (x < minimum_CameraX) {
    x = minimum_CameraX;
  } else if (x > maximum_CameraX) {
    x = maximum_CameraX;
  }
  transform().setPosition({x, transform().position().y, kCameraDepth});
}

}  // namespace game
