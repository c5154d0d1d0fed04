#pragma once

namespace game {

// The park's ticket gate, coins and machines, mouths and bins: registers their component types
// and hands the drop receivers' flags to the scene controller, which lets nothing fall while
// one is set. Safe to call more than once.
void registerParkTypes();

}  // namespace game
