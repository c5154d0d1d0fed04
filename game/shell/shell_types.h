#pragma once

namespace game {

// Registers the app shell's component types by name (sound, curtain, fader, music, twinkle).
void registerShellTypes();

}  // namespace game
