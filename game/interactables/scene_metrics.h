#pragma once

namespace game {

// Half the world height of the scene's background, measured by the touch dispatcher when the
// scene starts. Depth sorting on the floor counts from it, so objects lower on the screen draw
// in front. 0 until a dispatcher has published it.
float sceneHalfHeight();
void setSceneHalfHeight(float halfHeight);

}  // namespace game
