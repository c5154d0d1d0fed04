#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace bench {

// A building scene made for measuring how costs grow: `count` small props and `count` shelves
// (placing areas with two points each) in a wide room, one prop and one shelf to a cell, cells
// in kBuildingRows rows and as many columns as needed, a floor along the whole room and a wall
// picture behind every stretch of it. Each prop can be put on its own cell's shelf and on the
// shelves left and right of it, as a room's props list the furniture around them. Every size
// is equally crowded: what a finger or a dropped prop meets stays the same, only the room
// grows. The camera looks at the middle of the room.
struct GeneratedBuilding {
  nlohmann::json scene;
  int interactables = 0;
  int areas = 0;
  // Names of objects in the middle of the room, in front of the camera.
  std::string prop;       // a prop to pick up, carry and drop
  std::string shelf;      // the shelf of that prop's cell
  std::string neighbour;  // a prop in the next column, moved between picks and drops
};

inline constexpr int kBuildingRows = 4;

// `sceneName` is the scene's name in the document; the camera, touch dispatcher, item mover,
// scene saver (with nothing to keep) and sound manager are set up as in the game's rooms.
GeneratedBuilding generatedBuilding(int count, const std::string& sceneName);

}  // namespace bench
