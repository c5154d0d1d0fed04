#pragma once

#include "engine/math/vec.h"

namespace engine {

// Where a finger is in its life, as seen by one frame.
enum class TouchPhase {
  Began,       // went down this frame
  Moved,       // moved this frame
  Stationary,  // down, did not move this frame
  Ended,       // lifted this frame; gone in the next
  Canceled,    // the platform gave up on it this frame (a call, a gesture); gone in the next
};

// One finger on the screen. Positions are pixels from the screen's bottom-left corner.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the previous frame; zero in the frame it began
};

}  // namespace engine
