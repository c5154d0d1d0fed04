#pragma once

namespace game {

// The rules of the shop's games that every frame of play keeps:
// - "a game piece is locked on its outline or free to pick up": at rest, every piece of the
//   jigsaw or the shape matching (an object with an outline named after it plus "Shadow") is
//   either locked (no drag, no collider, on its outline at order 3) or loose (its collider on,
//   order 2, its middle within the camera's view, where a finger can reach it).
void registerMinigameInvariants();

}  // namespace game
