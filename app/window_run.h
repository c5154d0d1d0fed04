#pragma once

#include "platform/headless/run_options.h"

namespace app {

// Plays the game in a window until it is closed. Where no display exists it says so and plays
// a short headless demo instead. Returns the process exit status.
int runWindow(const platform::RunOptions& options);

// A headless run that also renders a frame to a PNG (at a given game time, or at the end).
int runHeadlessWithScreenshot(const platform::RunOptions& options);

}  // namespace app
