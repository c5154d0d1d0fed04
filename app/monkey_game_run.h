#pragma once

#include "platform/headless/run_options.h"

namespace app {

// The monkey player's run of the whole game (--monkey SEED --whole-game): starts the game as a
// child does, at the title, and plays for --seconds in all (600 when not given), following the
// scenes' own buttons wherever they lead, checking the game's invariants after every frame. Every
// --restart-every seconds (300 when not given), and whenever the game quits, the game starts
// afresh: a new world, the memory of the run forgotten, the saved files kept. Prints the
// figures of the run (frames, scenes reached, saves, restarts, memory); on the first broken rule
// prints the seed, the frame, the object and the rule with the last steps played and returns 1.
int runMonkeyWholeGame(const platform::RunOptions& options);

}  // namespace app
