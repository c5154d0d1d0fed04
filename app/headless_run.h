#pragma once

#include <functional>

#include "engine/core/world.h"
#include "platform/headless/run_options.h"

namespace app {

// Hooks into a headless run: after every frame, and once at the end before the dump.
struct HeadlessHooks {
  std::function<void(engine::World&)> afterFrame;
  std::function<bool(engine::World&)> atEnd;  // false fails the run
};

// Runs the game without a window: loads the scene, plays the input script, runs the extra
// seconds and writes the dump. Returns the process exit status and prints a clear message on
// failure.
int runHeadless(const platform::RunOptions& options, const HeadlessHooks& hooks = {});

}  // namespace app
