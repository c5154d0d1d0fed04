#pragma once

namespace game {

// The park scene controllers' rules for the monkey player: their lists hold no destroyed or
// missing object; at rest nothing is held and every character is in a panel slot, on a seat or
// on the ground; the camera stays within the background at height 0 and depth -10.
void registerSceneInvariants();

}  // namespace game
