#pragma once

namespace game {

// The rides' rules for the monkey player: a ride under way may carry its riders out of the room
// (up the tower, round the coaster's track), and a ride at rest hands everything back: every
// rider on it can be reached and taken off, its seats take riders, and the way back is open.
void registerRideInvariants();

}  // namespace game
