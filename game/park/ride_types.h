#pragma once

namespace game {

// The ride scenes' component types: the four rides, the handlers of their animations and the
// seat extras.
void registerRideTypes();

}  // namespace game
