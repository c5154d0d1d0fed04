#pragma once

namespace engine {

// Frame timing of a world. Game time is scaled; unscaled time is real time.
struct Time {
  // The physics step: 50 steps a second of game time.
  static constexpr float kFixedDeltaTime = 0.02f;
  // The longest frame delta that is honoured; a stall beyond it is not caught up.
  static constexpr float kMaximumDeltaTime = 0.3333333f;

  float deltaTime = 0;          // scaled, 0 at time scale 0; the fixed step inside a physics step
  float unscaledDeltaTime = 0;  // real
  float time = 0;               // scaled time at the start of this frame
  float unscaledTime = 0;
  float fixedTime = 0;  // scaled time of the last physics step
  float timeScale = 1;
  long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
