#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/nrbf_reader.h"
#include "game/scenes/my_level_data.h"

// The saved scene file's bytes: one MyLevelData as an MS-NRBF object graph. The writer always
// produces the same layout, byte for byte; the reader takes any conforming stream that holds a
// MyLevelData, whichever writer made it.
namespace game {

// The library our writer names as the home of MyLevelData and serializationInfo. Readers accept
// the two classes from any library.
inline constexpr std::string_view kSavedSceneLibrary = "Playtown";

// Header; the library; the root class record with its member types, twelve references and
// CameraX; the twelve arrays in member order (equal layer names written once and referenced
// after, runs of null names in their shortest form, the parent relations as inline structs
// after the first); the end record. Ids are dense: root 1, library 2, arrays 3 to 14, then
// strings and structs in the order written.
std::string encodeLevelData(const MyLevelData& data);

struct LevelDataRead {
  std::optional<MyLevelData> data;
  std::string error;  // one line, "byte N: ..." when there is no data
  size_t trailingBytes = 0;
};

// The record in the bytes, or an error when they are not a MyLevelData stream. Bytes after the
// end record are counted, not read.
LevelDataRead decodeLevelData(std::string_view bytes,
                              const engine::nrbf::RecordListener& listener = {});

// The two classes a saved scene file may hold, with their members.
const engine::nrbf::Schema& levelDataSchema();
// Bounds far above any real scene (a 5,000-object scene uses about a twentieth of each).
const engine::nrbf::Limits& levelDataLimits();

}  // namespace game
