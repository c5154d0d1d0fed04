#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace bench {

// Copies are laid out in rows of this many rooms, each row below the one before.
inline constexpr int kRoomsPerRow = 10;

struct RepeatedRoom {
  nlohmann::json scene;
  int props = 0;  // draggable objects in all the copies together
};

// A scene made of `copies` living rooms side by side: every object of the room (wall, floor,
// furniture, placing areas, devices and props) repeated, each copy shifted by the size of the
// room's wall picture and its ids and references renamed, so that every prop drops onto its own
// copy's areas. The camera and the user interface stay single, on the first room. `scene` is
// the living room's document; pictures are read from `contentRoot`.
RepeatedRoom repeatedRoom(const nlohmann::json& scene, int copies,
                          const std::filesystem::path& contentRoot);

// A content folder, made fresh under the system temp folder and removed with everything in it,
// holding the build list and one generated scene; pictures and sounds still come from the real
// content folder through the asset store.
class GeneratedContent {
 public:
  GeneratedContent(const std::string& sceneName, const nlohmann::json& scene);
  ~GeneratedContent();
  GeneratedContent(const GeneratedContent&) = delete;
  GeneratedContent& operator=(const GeneratedContent&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The living room's scene file of the source tree, read once.
const nlohmann::json& livingRoomScene();

}  // namespace bench
