#pragma once

namespace game {

// Puts back everything the game keeps in memory for as long as the app runs (the shared game
// values, the park's arrangements, the advert counters and set-up, the touch flags), as a fresh
// start of the app has it. Saved files and preferences are left alone: they outlive a restart.
// For runs that restart the game inside one process (the monkey player); call it with no world
// alive.
void freshStart();

}  // namespace game
