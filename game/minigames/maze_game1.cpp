/*
 * Steers a physics body with the pointer once a hint has timed out. start() shows the hint and
 * schedules popUpFalse(), which opens update() to input; a press on the ball then sets selected,
 * and held frames after that pass the pointer's position to the body.
 */
#include "game/minigames/maze_game1.h"

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/minigames/game_board.h"
#include "game/minigames/tap_targets.h"

namespace game {

void MazeGame1::describe(engine::TypeBuilder<MazeGame1>& t) {
  t.method("popUpFalse", &MazeGame1::popUpFalse);
  engine::fields(t)
      .field("objectDragged", &MazeGame1::objectDragged)
      .field("rateus", &MazeGame1::rateus)
      .field("popup", &MazeGame1::popup);
}

void MazeGame1::start() {
  game_board::setUpCamera(world());
  myCamera = engine::Camera::main(world());
  if (popup) popup->setActive(true);
  invoke("popUpFalse", kPopupSeconds);
}

void MazeGame1::popUpFalse() {
  if (popup) popup->setActive(false);
  isPopupDone = true;
}

void MazeGame1::update() {
  game_board::keepLandscape(world());
  if (!isPopupDone) return;
  auto& input = world().system<engine::Input>();
  // The press frame only selects, and movement starts with the next held frame. A press made while
  // the hint was up is not made good later: holding on from it moves nothing until a new press
  // lands on the ball.
  if (input.pointerDown()) {
    touchBegin();
  } else if (input.pointerHeld()) {
    touchMove();
  }
}

void MazeGame1::takePointer() {
  // The camera is looked up once, in start(); without one, location stays as it was.
  if (myCamera) location = minigames::pointerPoint(world(), *myCamera);
}

void MazeGame1::touchBegin() {
  takePointer();
  if (minigames::holds<engine::CircleCollider2D>(objectDragged.get(), location)) selected = true;
}

void MazeGame1::touchMove() {
  takePointer();
  if (!selected || !objectDragged) return;
  // Through the physics engine, at its next step: the walls stop the ball short of the finger
  // instead of letting it jump through them.
  if (auto* body = objectDragged->getComponent<engine::Rigidbody2D>())
    body->movePosition({location.x, location.y});
}

}  // namespace game
