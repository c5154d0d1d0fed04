/*
 * Compares the entering object's name with kBallName, exactly and case-sensitively, and loads the
 * shop scene on a match.
 */
#include "game/minigames/ball_collision.h"

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/scene_manager.h"

namespace game {

void BallCollision::onTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().name() != kBallName) return;
  world().system<engine::SceneManager>().loadScene(kShopScene);
}

}  // namespace game
