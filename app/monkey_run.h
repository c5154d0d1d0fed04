#pragma once

#include "platform/headless/run_options.h"

namespace app {

// The monkey player's run (--monkey SEED): plays every scene of the build list that has been
// made, one after another (or only --scene), for --seconds each (60 when not given), checking
// the game's invariants after every frame. Prints what it played; on the first broken rule
// prints the seed, the frame, the object and the rule with the last steps played, writes the
// --dump if asked, and returns 1.
int runMonkey(const platform::RunOptions& options);

}  // namespace app
