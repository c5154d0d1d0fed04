#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace bench {

// The living room is 32 units wide (its wall picture is 2560 px at 80 px a unit) and 10 high.
inline constexpr float kRoomWidth = 32;
inline constexpr float kRoomHeight = 10;
// Copies are laid out in rows of this many rooms, each row below the one before.
inline constexpr int kRoomsPerRow = 10;

// A scene made of `copies` living rooms side by side: every object of the room (wall, floor,
// furniture, placing areas and props) repeated, each copy shifted by whole rooms and its ids
// and references renamed so that every prop drops onto its own copy's areas. The camera and
// the user interface stay single, on the first room. `scene` is the living room's document.
nlohmann::json repeatedRoom(const nlohmann::json& scene, int copies);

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
