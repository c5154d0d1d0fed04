#pragma once

#include <string_view>

namespace game {

// The monkey player's rule for the saved building scenes: every ten seconds of play, once play
// is at rest, the scene is saved as leaving saves it, its file must read back as the very
// record the saver built, and the scene, loaded again, must come back as it was left: every
// saved object under the same parent at the same local place and scale, one order above, in
// the same layer, as active and as draggable as stored; every device's counter and the camera's
// x the same. The play then goes on in the scene that came back, with the bar and the lockers
// that were open opened again.
inline constexpr std::string_view kSavedSceneRule =
    "a saved scene reads back and restores the same arrangement";
// Seconds of play between two round trips of one scene: often enough to meet every kind of
// arrangement, rarely enough that the play between them (an open bar, an open locker, which a
// save closes) still goes far.
inline constexpr double kSavedSceneRoundTripSeconds = 10;

void registerSavedSceneInvariants();

}  // namespace game
