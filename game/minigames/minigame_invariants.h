#pragma once

namespace game {

// The rules of the shop's games that every frame of play keeps:
// - "a game piece is locked on its outline or free to pick up": at rest, every piece of the
//   jigsaw or the shape matching (an object with an outline named after it plus "Shadow") is
//   either locked (no drag, no collider, on its outline at order 3) or loose (its collider on,
//   order 2, its middle within the camera's view, where a finger can reach it);
// - "the maze ball stays inside the maze's walls": the ball never overlaps a wall (a fixed,
//   solid collider) by more than the physics engine's slack, and its middle never crosses one
//   from one frame to the next;
// - "the claw stays within its limits": the claw's x within the joystick's range and the drop
//   point, its height within a run's depth below where it started; at rest it hangs at that
//   height, open, with the go button on and the joystick upright and silent.
void registerMinigameInvariants();

}  // namespace game
