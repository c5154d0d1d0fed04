#pragma once

namespace game {

// Adds the park scenes' state to every state dump: {"sceneController": {"selectedItem":
// "Sam", "stop": true}, "sceneMemory": {...the shared record's fields...}}; both null in a
// scene without the park's scene controller. Registered once.
void registerSceneDumpSection();

}  // namespace game
