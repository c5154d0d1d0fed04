#pragma once

namespace game {

// The drag's rules: at rest nothing stays in "Drag_Layer" and neither `stop` flag is left set
// (nor an item selected); the camera stays within its pan limits.
void registerInputInvariants();

}  // namespace game
