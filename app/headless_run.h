#pragma once

#include <functional>

#include "engine/core/world.h"
#include "platform/headless/run_options.h"

namespace app {

// Runs the game without a window: loads the scene, plays the input script, runs the extra
// seconds and writes the dump. `atFrame` is called after every frame (screenshots hook in
// there). Returns the process exit status and prints a clear message on failure.
int runHeadless(const platform::RunOptions& options,
                const std::function<void(engine::World&)>& atFrame = {});

}  // namespace app
