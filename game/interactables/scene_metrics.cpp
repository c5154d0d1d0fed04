#include "game/interactables/scene_metrics.h"

namespace game {
namespace {

// One scene is loaded at a time, and every reader runs on the main thread.
float gSceneHalfHeight = 0;

}  // namespace

float sceneHalfHeight() {
  return gSceneHalfHeight;
}

void setSceneHalfHeight(float halfHeight) {
  gSceneHalfHeight = halfHeight;
}

}  // namespace game
