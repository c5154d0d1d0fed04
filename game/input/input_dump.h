#pragma once

namespace game {

// Adds the drag state to every state dump: {"itemMover": {"selectedItem": "Teddy", "stop": true,
// "cameraStop": true}}; "stop" is null in a scene without an item mover. Registered once.
void registerInputDumpSection();

}  // namespace game
