/*
 * Builds one large scene document from a single room's, and provides the temp folder and the
 * source scene that go with it. repeatedRoom first measures the wall, then splits the objects into
 * those kept once and those repeated, gathering the ids of the repeated ones. Copies are made,
 * renamed, shifted and counted only when the whole id set is known, since an object may refer to
 * one that comes later in the list.
 */
#include "bench/generated_room.h"

#include <stdlib.h>

#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/math/vec.h"
#include "engine/render/picture_header.h"

namespace bench {
namespace {

using nlohmann::json;

// Objects that a scene has once however big the room: the camera (with the touch dispatcher)
// and user-interface canvases.
bool keptSingle(const json& object) {
  // Only the object's own components count; a camera or canvas on a child does not keep its parent
  // single.
  for (const json& c : object.value("components", json::array())) {
    const std::string type = c.value("type", "");
    if (type == "Camera" || type == "Canvas") return true;
  }
  return false;
}

void collectIds(const json& object, std::set<std::string>& ids) {
  if (auto it = object.find("id"); it != object.end()) ids.insert(it->get<std::string>());
  for (const json& c : object.value("components", json::array())) {
    if (auto it = c.find("id"); it != c.end()) ids.insert(it->get<std::string>());
  }
  for (const json& child : object.value("children", json::array())) collectIds(child, ids);
}

// Renames ids and the references to them, anywhere in a copied object.
void rename(json& value, const std::set<std::string>& ids, const std::string& suffix) {
  if (value.is_object()) {
    for (const char* key : {"id", "ref"}) {
      auto it = value.find(key);
      // An id outside the set is not one of the repeated objects', so a reference to the single
      // camera stays valid from every copy.
      if (it != value.end() && it->is_string() && ids.count(it->get<std::string>())) {
        *it = it->get<std::string>() + suffix;
      }
    }
    for (auto& [key, inner] : value.items()) {
      if (key != "id" && key != "ref") rename(inner, ids, suffix);
    }
  } else if (value.is_array()) {
    for (json& inner : value) rename(inner, ids, suffix);
  }
}

int countProps(const json& object) {
  int count = 0;
  for (const json& c : object.value("components", json::array())) {
    if (c.value("type", "") == "Interactable") ++count;
  }
  for (const json& child : object.value("children", json::array())) count += countProps(child);
  return count;
}

// The size in units of the picture on the room's "Background" object: the room's wall.
engine::Vec2 wallSize(const json& objects, const std::filesystem::path& contentRoot) {
  for (const json& object : objects) {
    if (object.value("name", "") != "Background") continue;
    for (const json& c : object.value("components", json::array())) {
      if (c.value("type", "") != "SpriteRenderer") continue;
      const json sprite = c.at("fields").at("sprite");
      const std::string path =
          sprite.is_string() ? sprite.get<std::string>() : sprite.at("path").get<std::string>();
      // A sprite given as a bare path uses 100 pixels to the unit; at 80, a 3520 x 800 picture
      // measures 44 x 10 units.
      const float perUnit = sprite.is_object() ? sprite.value("pixelsPerUnit", 100.0f) : 100.0f;
      if (auto size = engine::readPictureSize(contentRoot / path)) {
        return {size->width / perUnit, size->height / perUnit};
      }
    }
  }
  throw std::runtime_error("the room has no Background picture to measure it by");
}

void shift(json& object, float dx, float dy) {
  // A missing position counts as (0, 0), and a third number, if present, is left alone.
  json position = object.value("position", json::array({0, 0}));
  position[0] = position[0].get<float>() + dx;
  position[1] = position[1].get<float>() + dy;
  object["position"] = position;
}

}  // namespace

RepeatedRoom repeatedRoom(const json& scene, int copies, const std::filesystem::path& contentRoot) {
  const engine::Vec2 room = wallSize(scene.at("objects"), contentRoot);
  // Starts as the full document, so that keys other than the object list carry over.
  RepeatedRoom out{scene, 0};
  json objects = json::array();
  json roomObjects = json::array();
  std::set<std::string> ids;
  for (const json& object : scene.at("objects")) {
    if (keptSingle(object)) {
      objects.push_back(object);
    } else {
      roomObjects.push_back(object);
      collectIds(object, ids);
    }
  }
  for (int k = 0; k < copies; ++k) {
    // Copy 12 lies in column 2 of row 1, so with a 44 x 10 room it moves by 88 and -10.
    const float dx = float(k % kRoomsPerRow) * room.x;
    const float dy = -float(k / kRoomsPerRow) * room.y;
    for (const json& object : roomObjects) {
      json copy = object;
      // Copy 0 keeps its ids and place, so references from the single objects lead to the first
      // room.
      if (k > 0) {
        rename(copy, ids, "~" + std::to_string(k));
        shift(copy, dx, dy);
      }
      out.props += countProps(copy);
      objects.push_back(std::move(copy));
    }
  }
  out.scene["objects"] = std::move(objects);
  return out;
}

GeneratedContent::GeneratedContent(const std::string& sceneName, const json& scene) {
  std::string pattern = (std::filesystem::temp_directory_path() / "playtown-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
  root_ = pattern;
  std::filesystem::create_directories(root_ / "scenes");
  std::ofstream(root_ / "build_list.json") << json::array({sceneName}).dump();
  std::ofstream(root_ / "scenes" / (sceneName + ".json")) << scene.dump();
}

GeneratedContent::~GeneratedContent() {
  // With an error code passed in, a failed removal is reported there instead of being thrown out
  // of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

const json& livingRoomScene() {
  // Parsed on the first call; later calls return the same object, so callers may keep the
  // reference.
  static const json scene = [] {
    std::ifstream in(PLAYTOWN_SOURCE_DIR "/content/scenes/6.1.BuildingScene.json");
    return json::parse(in);
  }();
  return scene;
}

}  // namespace bench
