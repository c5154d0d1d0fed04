#include "bench/generated_building.h"

#include <array>

namespace bench {
namespace {

using nlohmann::json;

// Units. Every offset is a multiple of 1/8, so the document holds short exact numbers.
constexpr double kCellWidth = 2;
constexpr double kCellHeight = 2;
constexpr double kLowestRowY = -3;
constexpr double kFloorY = -4.5;
// The living room's wall picture: 3520 x 800 pixels at 80 to the unit.
constexpr double kWallWidth = 44;
constexpr const char* kWall = "art/wall_living_room_kitchen.svg";
constexpr const char* kShelfPicture = "art/wall_shelf.svg";
constexpr std::array<const char*, 6> kProps = {"emoji/26bd.svg",  "emoji/1f986.svg",
                                               "emoji/1f9f8.svg", "emoji/1f34a.svg",
                                               "emoji/1f3b2.svg", "emoji/1f353.svg"};

// Names and ids are short: with ten thousand of each they are a good part of the file.
std::string propName(int k) {
  return "P" + std::to_string(k);
}
std::string shelfName(int k) {
  return "S" + std::to_string(k);
}
std::string shelfId(int k) {
  return "s" + std::to_string(k);
}

json at(double x, double y) {
  return json::array({x, y});
}

// Cell k sits in column k / rows, row k % rows: neighbours in a row are `rows` apart.
double cellX(int k) {
  return (k / kBuildingRows) * kCellWidth;
}
double cellY(int k) {
  return kLowestRowY + (k % kBuildingRows) * kCellHeight;
}

// Fields left out keep their defaults: an area's collider is made a trigger when it starts, and
// shelf and prop draw at order 0 above the wall, the prop after its shelf.
json shelf(int k) {
  json points = json::array();
  for (double x : {-0.25, 0.25}) points.push_back({{"position", at(x, 0.25)}});
  return {
      {"id", shelfId(k)},
      {"name", shelfName(k)},
      {"position", at(cellX(k) - 0.5, cellY(k) - 0.5)},
      {"components", json::array({
                         {{"type", "SpriteRenderer"}, {"fields", {{"sprite", kShelfPicture}}}},
                         {{"type", "BoxCollider2D"}, {"fields", {{"size", at(1.25, 0.5)}}}},
                         {{"type", "PlacingObjectData"},
                          {"fields",
                           {{"isAutoGet", true},
                            {"arrayOfObjectPlacedSounds", json::array({"sounds/placed.wav"})}}}},
                     })},
      {"children", std::move(points)},
  };
}

json prop(int k, int count) {
  json areas = json::array();
  for (int j : {k - kBuildingRows, k, k + kBuildingRows}) {
    if (j >= 0 && j < count) areas.push_back({{"ref", shelfId(j)}});
  }
  return {
      {"name", propName(k)},
      {"position", at(cellX(k) + 0.5, cellY(k) + 0.25)},
      {"components", json::array({
                         {{"type", "SpriteRenderer"},
                          {"fields", {{"sprite", kProps[size_t(k) % kProps.size()]}}}},
                         {{"type", "BoxCollider2D"}, {"fields", {{"size", at(0.375, 0.375)}}}},
                         {{"type", "Interactable"},
                          {"fields",
                           {{"arrayOfAreasToCollideWith", std::move(areas)},
                            {"tappingSound", "sounds/pick_up.wav"}}}},
                     })},
  };
}

}  // namespace

GeneratedBuilding generatedBuilding(int count, const std::string& sceneName) {
  GeneratedBuilding out;
  const int columns = (count + kBuildingRows - 1) / kBuildingRows;
  const double width = columns * kCellWidth;
  // The middle column's second row: in front of the camera, with a column on either side.
  const int middle = (columns / 2) * kBuildingRows + 1;
  const double cameraX = cellX(middle);

  json objects = json::array();
  // The wall pictures behind the room; the one behind the camera is the scene's background,
  // whose size sets how far the camera pans and how high a prop can be carried (nothing in the
  // measures pans).
  const int walls = int(width / kWallWidth) + 1;
  const int backgroundWall = int((cameraX + kCellWidth / 2) / kWallWidth);
  for (int w = 0; w < walls; ++w) {
    json wall = {
        {"name", "Wall" + std::to_string(w)},
        {"position", at(w * kWallWidth + kWallWidth / 2 - kCellWidth / 2, 0)},
        {"components", json::array({{{"type", "SpriteRenderer"},
                                     {"fields",
                                      {{"sprite", {{"path", kWall}, {"pixelsPerUnit", 80}}},
                                       {"sortingOrder", -100}}}}})},
    };
    if (w == backgroundWall) wall["id"] = "background";
    objects.push_back(std::move(wall));
  }
  objects.push_back({
      {"name", "Floor"},
      {"tag", "Ground"},
      {"position", at(width / 2 - kCellWidth / 2, kFloorY)},
      {"components", json::array({{{"type", "BoxCollider2D"},
                                   {"fields", {{"size", at(width + kCellWidth, 1)}}}}})},
  });
  objects.push_back({
      {"id", "camera"},
      {"name", "Main Camera"},
      {"tag", "MainCamera"},
      {"position", json::array({cameraX, 0, -10})},
      {"components",
       json::array({
           {{"type", "Camera"}, {"fields", {{"orthographicSize", 5}}}},
           {{"type", "MainScript"}, {"fields", {{"bgTransform", {{"ref", "background"}}}}}},
           {{"type", "ItemMover"}, {"fields", {{"interactableLayer", 256}}}},
           {{"type", "AudioSource"}},
           {{"type", "SoundManager"},
            {"fields", {{"effectSource", {{"ref", "camera"}, {"component", "AudioSource"}}}}}},
       })},
  });
  for (int k = 0; k < count; ++k) {
    objects.push_back(shelf(k));
    objects.push_back(prop(k, count));
  }
  out.scene = {{"scene", sceneName}, {"objects", std::move(objects)}};
  out.interactables = count;
  out.areas = count;
  out.prop = propName(middle);
  out.shelf = shelfName(middle);
  out.neighbour =
      propName(middle + kBuildingRows < count ? middle + kBuildingRows : middle - kBuildingRows);
  return out;
}

}  // namespace bench
